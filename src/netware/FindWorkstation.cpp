/*
 * Looks up a workstation name, giving a not-found text when the lookup returns empty.
 */
#include "netware/FindWorkstation.h"

#include "model/Cegep.h"

std::string WorkstationNameOrNotFound(const CCegep& cegep, const std::string& address)
{
    std::string name = cegep.GetWorkstationName(address);
    return name.empty() ? "Pas trouv\xE9" : name;
}
