#pragma once

#include <string>

// Conversions between the utilities' OEM code page 850 and Windows-1252.
// Letters the target code page lacks become '?'; ASCII is unchanged.
std::string Cp850ToCp1252(std::string text);
std::string Cp1252ToCp850(std::string text);

// Unicode of a Windows-1252 byte; the five bytes Windows-1252 leaves
// undefined give the C1 control of the same number, so no byte is lost.
char16_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a Unicode character; '?' when it has none.
char UnicodeToCp1252(char32_t code);
