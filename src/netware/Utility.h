#pragma once

#include "Command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Longest piece one line read takes from a data file.
inline constexpr std::size_t kLineReadMax = 253;

// Runs `command` after removing its output file, so that an answer left by an
// earlier run is never taken for the answer of this one.
void RunUtility(ICommandRunner& runner, const Command& command);

// The pieces of `path` read as text, line by line, at most kLineReadMax
// characters per read; nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadLinePieces(const std::string& path);

// Those pieces joined; empty when the file cannot be opened.
std::string ReadLineText(const std::string& path);
