#pragma once

#include <string>

// Conversions between the utilities' OEM code page 850 and Windows-1252.
// Letters the target code page lacks become '?'; ASCII is unchanged.
std::string Cp850ToCp1252(std::string text);
std::string Cp1252ToCp850(std::string text);
