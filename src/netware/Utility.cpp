#include "Utility.h"

#include <unistd.h>

void RunUtility(ICommandRunner& runner, const Command& command)
{
    // unlink, not remove: a folder in the file's place is never deleted.
    ::unlink(command.outputFile.c_str());
    runner.Run(command);
}

std::vector<std::string> LinePieces(std::string_view fileBytes)
{
    return ReadPieces(FromTextMode(fileBytes), kLineReadMax);
}

std::string LineText(std::string_view fileBytes)
{
    std::string text;
    for (const std::string& piece : LinePieces(fileBytes))
        text += piece;
    return text;
}

std::optional<std::vector<std::string>> ReadLinePieces(const std::string& path, Links links)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, links);
    if (!bytes)
        return std::nullopt;
    return LinePieces(*bytes);
}

std::string ReadLineText(const std::string& path, Links links)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, links);
    return bytes ? LineText(*bytes) : std::string();
}
