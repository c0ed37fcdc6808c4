#include "Utility.h"

#include "TextFile.h"

#include <cstdio>

void RunUtility(ICommandRunner& runner, const Command& command)
{
    std::remove(command.outputFile.c_str());
    runner.Run(command);
}

std::optional<std::vector<std::string>> ReadLinePieces(const std::string& path)
{
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    return ReadPieces(*text, kLineReadMax);
}

std::string ReadLineText(const std::string& path)
{
    std::string text;
    if (const auto pieces = ReadLinePieces(path)) {
        for (const std::string& piece : *pieces)
            text += piece;
    }
    return text;
}
