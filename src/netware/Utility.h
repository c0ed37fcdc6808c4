#pragma once

#include "Command.h"
#include "TextFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Longest piece one line read takes from a data file.
inline constexpr std::size_t kLineReadMax = 253;

// Runs `command` after removing its output file, so that an answer left by an
// earlier run is never taken for the answer of this one.
void RunUtility(ICommandRunner& runner, const Command& command);

// The pieces a file of these raw bytes gives when read as text, line by line,
// at most kLineReadMax characters per read.
std::vector<std::string> LinePieces(std::string_view fileBytes);

// Those pieces joined.
std::string LineText(std::string_view fileBytes);

// The pieces of the file at `path`; nullopt when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadLinePieces(const std::string& path, Links links = Links::Follow);

// The text of the file at `path`; empty when it cannot be opened or read.
std::string ReadLineText(const std::string& path, Links links = Links::Follow);
