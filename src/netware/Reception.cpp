#include "Reception.h"

#include "Commands.h"
#include "OemAccents.h"
#include "Utility.h"

std::string SwitchReception(int& bReception, ICommandRunner& runner)
{
    const bool accept = bReception == 0;
    const Command command = ReceptionCommand(accept);
    if (accept) {
        RunUtility(runner, command);
        bReception = 1;
    } else {
        bReception = 0;
        RunUtility(runner, command);
    }
    std::string status = ReadLineText(command.outputFile);
    OemToAnsiAccents(status, true);
    return status;
}
