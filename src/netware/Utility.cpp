/*
 * Builds status-line notes about utility runs and reads utility output files the way a loop of
 * bounded line reads would. Raw bytes pass through FromTextMode, which turns CR LF into LF, and
 * ReadPieces then cuts them into pieces of at most kLineReadMax characters, dropping any text
 * after the last line feed. LineText joins those pieces. A file that cannot be read gives nullopt
 * or an empty string.
 */
#include "netware/Utility.h"

#include "netware/TimeLimit.h"

std::string RunFailureNote(RunOutcome outcome, const Command& command)
{
    switch (outcome) {
    case RunOutcome::Ran:
        return {};
    case RunOutcome::NoOutputFile:
        return command.outputFile + " n'a pas pu \xEAtre cr\xE9\xE9 : " + command.program +
               " n'a pas \xE9t\xE9 lanc\xE9.";
    case RunOutcome::TimedOut:
        return command.program + " n'a pas r\xE9pondu en " + TimeLimitText(UtilityTimeLimit()) +
               " et a \xE9t\xE9 arr\xEAt\xE9.";
    // FolderBusy falls through to the return after the switch, which also covers any other value.
    case RunOutcome::FolderBusy:
        break;
    }
    return command.program +
           " n'a pas \xE9t\xE9 lanc\xE9 : une autre copie de Veillard utilise ce dossier.";
}

std::string WithNote(const std::string& status, const std::string& note)
{
    if (note.empty())
        return status;
    // ("", "x") gives "x"; ("A", "B") gives "A - B".
    return status.empty() ? note : status + " - " + note;
}

std::vector<std::string> LinePieces(std::string_view fileBytes)
{
    return ReadPieces(FromTextMode(fileBytes), kLineReadMax);
}

// An unterminated last line is lost: the bytes "a\r\nb" give "a\n".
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
    // An unreadable file and an empty one give the same result here.
    return bytes ? LineText(*bytes) : std::string();
}
