#pragma once

#include "Command.h"

#include <string>

// Switches the user's own reception of messages: accepts them when
// `bReception` is 0, refuses them otherwise, and flips the flag whether or
// not the utility succeeded (but not when another copy of the program kept
// the folder and nothing ran). Returns the utility's whole answer on one
// line, line feeds shown as blanks, or why there is none.
std::string SwitchReception(int& bReception, ICommandRunner& runner);
