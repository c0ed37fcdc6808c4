#pragma once

#include "netware/Command.h"

#include <optional>
#include <string>

// Switches the user's own reception of messages: accepts them when
// `bReception` is 0, refuses them otherwise, and flips the flag whether or
// not the utility succeeded (but not when another copy of the program kept
// the folder and nothing ran). Returns the utility's whole answer on one
// line, line feeds shown as blanks, or why there is none.
std::string SwitchReception(int& bReception, ICommandRunner& runner);

// The setting an answer of the switch or of /etat tells (Windows-1252, as
// SwitchReception returns it): true when it says reception is on, false
// when off, nullopt when it says neither.
std::optional<bool> ReceptionInAnswer(const std::string& answer);

// Asks the utility for the user's own setting, without changing it; nullopt
// when the utility cannot tell (it does not know /etat, fails or is busy).
std::optional<bool> ReadReception(ICommandRunner& runner);
