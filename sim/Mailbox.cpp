/*
 * Parses a folder-network mailbox and keeps a position file beside it. Waiting asks ShownEnd where
 * to start, reads from that byte to the end of the file and parses its whole lines. MarkShown
 * writes a message's end offset and its line to the position file, which ShownEnd checks against
 * the mailbox on the next read.
 */
#include "Mailbox.h"

#include "SimText.h"
#include "TextFile.h"

#include <charconv>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = " | ";

// Splits at the first two separators, so the text keeps any later ones; with fewer than two, the
// whole line is the text and date and sender stay empty.
MailboxMessage ParseLine(std::string_view line)
{
    MailboxMessage message;
    const auto first = line.find(kSeparator);
    const auto second =
        first == std::string_view::npos ? first : line.find(kSeparator, first + kSeparator.size());
    if (second == std::string_view::npos) {
        message.text = line;
        return message;
    }
    message.date = line.substr(0, first);
    message.sender = line.substr(first + kSeparator.size(), second - first - kSeparator.size());
    message.text = line.substr(second + kSeparator.size());
    return message;
}

// Bytes [from, to) of the file; shorter when the file is, none when it is
// not a file.
std::string ReadRange(const fs::path& path, std::uint64_t from, std::uint64_t to)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in || to <= from || !in.seekg(static_cast<std::streamoff>(from)))
        return {};
    std::string bytes(to - from, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A size that cannot be read gives no bytes, as does a start at or past the end, since ReadRange
// then has to <= from.
std::string ReadFrom(const fs::path& path, std::uint64_t from)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? std::string() : ReadRange(path, from, size);
}

// Strips one LF and then one CR, so both LF and CR LF ends go.
std::string_view WithoutLineEnd(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// The line of the mailbox that ends at `end`, without its line end.
std::string LineEndingAt(const fs::path& path, std::uint64_t end, std::uint64_t start)
{
    // A range not ending in a line feed yields nothing, so a position inside a line or past the
    // end of a shrunk file never matches.
    const std::string bytes = ReadRange(path, start, end);
    std::string_view line = bytes;
    if (!line.ends_with('\n'))
        return {};
    line.remove_suffix(1);
    const auto previous = line.rfind('\n');
    return std::string(
        WithoutLineEnd(previous == std::string_view::npos ? line : line.substr(previous + 1)));
}

} // namespace

std::string FormatMailboxLine(std::string_view date, std::string_view sender, std::string_view text)
{
    return std::string(date) + std::string(kSeparator) + OneLine(sender) + std::string(kSeparator) +
           OneLine(text) + "\n";
}

std::vector<MailboxMessage> ParseMailbox(std::string_view bytes, std::uint64_t offset)
{
    std::vector<MailboxMessage> messages;
    std::size_t pos = 0;
    // Text after the last line feed stays unread. Each end is offset plus the byte after its line
    // feed: offset 100 and a first line of 20 bytes give end 120.
    for (auto eol = bytes.find('\n'); eol != std::string_view::npos; eol = bytes.find('\n', pos)) {
        const std::string_view line = WithoutLineEnd(bytes.substr(pos, eol + 1 - pos));
        pos = eol + 1;
        if (Trim(line).empty())
            continue;
        MailboxMessage message = ParseLine(line);
        message.end = offset + pos;
        messages.push_back(std::move(message));
    }
    return messages;
}

FolderMailbox::FolderMailbox(fs::path mailbox) : m_path(std::move(mailbox)) {}

fs::path FolderMailbox::PositionPath() const
{
    fs::path position = m_path;
    return position.replace_extension(".lu");
}

std::vector<MailboxMessage> FolderMailbox::Waiting() const
{
    const std::uint64_t from = ShownEnd();
    return ParseMailbox(ReadFrom(m_path, from), from);
}

bool FolderMailbox::MarkShown(const MailboxMessage& message) const
{
    // The whole line is kept (not only its text) to recognise it exactly.
    const std::uint64_t span =
        message.date.size() + message.sender.size() + message.text.size() + 16;
    const std::string line =
        LineEndingAt(m_path, message.end, message.end > span ? message.end - span : 0);
    const std::string text = std::to_string(message.end) + "\n" + line + "\n";
    return WriteTextFileAtomic(PositionPath().string(), text) == SaveResult::Saved;
}

std::uint64_t FolderMailbox::ShownEnd() const
{
    const auto text = ReadTextFile(PositionPath().string());
    if (!text)
        return 0;
    const auto lines = Split(*text, '\n');
    std::uint64_t end = 0;
    const std::string_view number = lines[0];
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), end);
    // A bad number, text after it or a missing second line makes reading start again at byte 0.
    if (error != std::errc() || rest != number.data() + number.size() || lines.size() < 2)
        return 0;
    // Enough bytes before `end` for the line, its line end and the one before it.
    const std::uint64_t span = lines[1].size() + 3;
    const std::string found = LineEndingAt(m_path, end, end > span ? end - span : 0);
    // An empty recorded line never confirms a position.
    return found == lines[1] && !found.empty() ? end : 0;
}
