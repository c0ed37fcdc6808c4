#pragma once

#include <string>

// Ways a file can be in its place and still not be readable as one.
enum class Unreadable { Folder, Fifo, ReadError };

inline constexpr Unreadable kUnreadableKinds[] = {Unreadable::Folder, Unreadable::Fifo,
                                                  Unreadable::ReadError};

const char* Name(Unreadable kind);

// Puts `kind` where the file `name` goes: a folder holding a file, a FIFO
// with no writer, or a link to a file of /proc that opens but fails on read.
void Plant(Unreadable kind, const std::string& name);
