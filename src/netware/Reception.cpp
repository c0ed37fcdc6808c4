/*
 * Switches and reads the user's own message-reception setting. It runs the reception utility and
 * reads its one-line answer, converted to Windows-1252 with line feeds shown as blanks.
 */
#include "netware/Reception.h"

#include "netware/Commands.h"
#include "netware/OemAccents.h"
#include "netware/Utility.h"

std::string SwitchReception(int& bReception, ICommandRunner& runner)
{
    const bool accept = bReception == 0;
    const Command command = ReceptionCommand(accept);
    const RunOutcome ran = runner.Run(command);
    if (ran == RunOutcome::FolderBusy)
        return RunFailureNote(ran, command);
    // The flag flips before success is checked, so a run that was stopped or never started still
    // toggles it; only FolderBusy leaves it unchanged.
    bReception = accept ? 1 : 0;
    if (ran != RunOutcome::Ran)
        return RunFailureNote(ran, command);
    std::string status = ReadLineText(command.outputFile, Links::NoFollow);
    OemToAnsiAccents(status, true);
    return status;
}

std::optional<bool> ReceptionInAnswer(const std::string& answer)
{
    // "désactivée" holds "activée": it is looked for first.
    const std::string prefix = "R\xE9"
                               "ception des messages ";
    // An answer holding the désactivée phrase returns false here, before the shorter activée
    // search, which it would also match.
    if (answer.find(prefix + "d\xE9"
                             "sactiv\xE9"
                             "e") != std::string::npos)
        return false;
    if (answer.find(prefix + "activ\xE9"
                             "e") != std::string::npos)
        return true;
    return std::nullopt;
}

std::optional<bool> ReadReception(ICommandRunner& runner)
{
    const Command command = ReceptionStateCommand();
    if (runner.Run(command) != RunOutcome::Ran)
        return std::nullopt;
    std::string answer = ReadLineText(command.outputFile, Links::NoFollow);
    OemToAnsiAccents(answer, true);
    return ReceptionInAnswer(answer);
}
