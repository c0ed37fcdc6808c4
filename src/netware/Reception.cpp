#include "Reception.h"

#include "Commands.h"
#include "OemAccents.h"
#include "Utility.h"

std::string SwitchReception(int& bReception, ICommandRunner& runner)
{
    const bool accept = bReception == 0;
    const Command command = ReceptionCommand(accept);
    const RunOutcome ran = runner.Run(command);
    if (ran == RunOutcome::FolderBusy)
        return RunFailureNote(ran, command);
    bReception = accept ? 1 : 0;
    if (ran != RunOutcome::Ran)
        return RunFailureNote(ran, command);
    std::string status = ReadLineText(command.outputFile, Links::NoFollow);
    OemToAnsiAccents(status, true);
    return status;
}
