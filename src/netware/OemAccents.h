#pragma once

#include <string>

// Turns the French letters é, à, è and ç of the utilities' OEM output into
// Windows-1252; with `newlinesToBlanks` every line feed also becomes a blank.
// Carriage returns and every other byte stay as they are.
void OemToAnsiAccents(std::string& text, bool newlinesToBlanks);
