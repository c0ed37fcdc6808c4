#pragma once

#include "model/Text.h"
#include "netware/ConnectionStamp.h"

#include <string>
#include <string_view>
#include <vector>

// Text helpers of the stand-in utilities. The network's files are UTF-8;
// the program speaks Windows-1252 and the utilities print code page 850.

// UTF-8 to Windows-1252; characters it lacks, and broken sequences, become '?'.
std::string Utf8ToCp1252(std::string_view text);
// The character that the UTF-8 sequence opening `text` (not empty) encodes,
// into `code`; the sequence's length, or 0 when it is broken.
std::size_t DecodeUtf8(std::string_view text, char32_t& code);
// Windows-1252 to UTF-8; the five undefined bytes become the C1 controls.
std::string Cp1252ToUtf8(std::string_view text);

std::string_view Trim(std::string_view text);
std::vector<std::string_view> Split(std::string_view text, char separator);
// `text` with every byte that cannot be part of a login or container name
// (letters, digits, '-', '_', '.') replaced by '?': safe to echo in an answer,
// where it can never form one of the texts the program looks for.
std::string SafeName(std::string_view text);
std::string LowerAscii(std::string_view text);
// `context` without its leading dot, if any.
std::string_view WithoutDot(std::string_view context);

// Matricules and containers become file names and report values: letters,
// digits, - and _ only (and, with `dots`, dots between a container's parts).
bool IsName(std::string_view text, bool dots);
// A network address as the report writes it: an IP address or an IPX
// network:node pair.
bool IsAddress(std::string_view text);
// An address a session registers, as the report writes it: 172.21.1.236, or
// an IPX network number (up to 8 hexadecimal digits) and node number (up to
// 12) joined by a colon.
bool IsSessionAddress(std::string_view text);
// The addresses of the stored `connections` that are live (ConnectionStamp.h),
// in their order; the malformed ones are left out.
std::vector<std::string> LiveAddresses(const std::vector<std::string>& connections,
                                       const LiveConnections& live);
// The report's markers all hold a colon: names never do.
bool IsPersonName(std::string_view text);
