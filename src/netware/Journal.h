#pragma once

#include "netware/Clock.h"

#include <string>

inline constexpr char kJournalFile[] = "journal.log";

// One journal entry: "[date time] <matricule>: message" and CR LF, the
// matricule right-aligned on 7 characters (a longer one written whole).
// Written through a text-mode appender it ends with CR CR LF on disk, the form
// stored journals have.
std::string JournalLine(const LocalStamp& stamp, const std::string& matricule,
                        const std::string& message);

// The journal as the panel shows it: read as text up to its last line break,
// bytes as stored. Empty when the file cannot be opened.
std::string LoadJournalText();

// Empties journal.log (creating it when missing); false when it cannot be opened.
bool ClearJournalFile();

// Status line when journal.log could not be emptied.
inline constexpr char kJournalNotCleared[] = "journal.log n'a pas pu \xEAtre vid\xE9.";
