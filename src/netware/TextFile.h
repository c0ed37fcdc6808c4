#pragma once

#include "netware/Descriptor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text-mode files as the program's data files use them: a line feed is
// written as CR LF, and CR LF reads back as a line feed.
//
// No function here throws or blocks: anything that is not a regular file (a
// folder, a FIFO, a device) and any read or write error count as a file that
// cannot be opened or written.

std::string ToTextMode(std::string_view text);
std::string FromTextMode(std::string_view bytes);

// Whether a symbolic link in the last part of a path is followed. The
// utilities' output files are never reached through one.
enum class Links { Follow, NoFollow };

// Whole file as raw bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path, Links links = Links::Follow);

// Whole file read in text mode; nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path, Links links = Links::Follow);

// One line read of at most `maxChars` characters from the start of `text`:
// up to and including the first line feed, `maxChars` characters, or the
// rest of the text, whichever is shortest.
std::string_view BoundedLine(std::string_view text, std::size_t maxChars);

// The pieces a loop of line reads of at most `maxChars` characters takes from
// `text`: a longer line comes in several pieces, and the reading stops at the
// read that reaches the end, so text after the last line break is not used.
std::vector<std::string> ReadPieces(std::string_view text, std::size_t maxChars);

enum class SaveResult {
    Saved,
    ReadOnly, // the file is write-protected for this user: left as it was
    Failed,   // it could not be written: the previous file is kept whole
};

// Replaces `path` with `text` in text mode: written to a new temporary file
// (created exclusively) in the same folder, then renamed over it, so a failure
// never loses the old file. The new file keeps the old one's permission bits
// and owner. When `path` is a symbolic link of the user's own, the file it
// leads to is replaced and the link stays; another account's link, or any
// link with Links::NoFollow, is refused (Failed) and nothing is written.
SaveResult WriteTextFileAtomic(const std::string& path, std::string_view text,
                               Links links = Links::Follow);

// Creates `path` empty or empties it; false when it cannot be opened.
bool TruncateFile(const std::string& path);

// A file kept open for appending in text mode.
class TextAppender
{
public:
    explicit TextAppender(const std::string& path);
    bool IsOpen() const { return m_fd.IsOpen(); }
    bool Write(std::string_view text);

private:
    Descriptor m_fd;
};
