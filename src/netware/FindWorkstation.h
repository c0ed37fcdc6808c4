#pragma once

#include <string>

class CCegep;

// The name of the workstation with `address`, or "Pas trouvé" when the campus
// has none.
std::string WorkstationNameOrNotFound(const CCegep& cegep, const std::string& address);
