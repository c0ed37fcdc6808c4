#pragma once

#include "netware/Command.h"
#include "netware/TextFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Longest piece one line read takes from a data file.
inline constexpr std::size_t kLineReadMax = 253;

// What the status line says about a run that left no answer to read: the
// utility it concerns and why. Empty after RunOutcome::Ran.
std::string RunFailureNote(RunOutcome outcome, const Command& command);

// `note` after `status`, when there is one.
std::string WithNote(const std::string& status, const std::string& note);

// The pieces a file of these raw bytes gives when read as text, line by line,
// at most kLineReadMax characters per read.
std::vector<std::string> LinePieces(std::string_view fileBytes);

// Those pieces joined.
std::string LineText(std::string_view fileBytes);

// The pieces of the file at `path`; nullopt when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadLinePieces(const std::string& path,
                                                       Links links = Links::Follow);

// The text of the file at `path`; empty when it cannot be opened or read.
std::string ReadLineText(const std::string& path, Links links = Links::Follow);
