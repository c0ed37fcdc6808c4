#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text-mode files as the program's data files use them: a line feed is
// written as CR LF, and CR LF reads back as a line feed.

std::string ToTextMode(std::string_view text);
std::string FromTextMode(std::string_view bytes);

// Whole file read in text mode; nullopt when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

// The pieces a loop of line reads of at most `maxChars` characters takes from
// `text`: a longer line comes in several pieces, and the reading stops at the
// read that reaches the end, so text after the last line break is not used.
std::vector<std::string> ReadPieces(std::string_view text, std::size_t maxChars);

// Replaces `path` with `text` in text mode: written to a temporary file in the
// same folder, then renamed over it, so a failure never loses the old file.
bool WriteTextFileAtomic(const std::string& path, std::string_view text);

// Creates `path` empty or empties it; false when it cannot be opened.
bool TruncateFile(const std::string& path);

// A file kept open for appending in text mode.
class TextAppender
{
public:
    explicit TextAppender(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    bool Write(std::string_view text);

private:
    struct Closer { void operator()(std::FILE* f) const { std::fclose(f); } };
    std::unique_ptr<std::FILE, Closer> m_file;
};
