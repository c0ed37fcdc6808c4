#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One message of a mailbox of the folder network. Texts are UTF-8.
struct MailboxMessage
{
    std::string date;      // "2026-12-12 19:26:32", local time; empty when the line has none
    std::string sender;    // the sender's matricule; empty when the line has none
    std::string text;      // one line
    std::uint64_t end = 0; // offset in the mailbox file just after its line

    bool operator==(const MailboxMessage&) const = default;
};

// A mailbox line as `send` appends it: "date | sender | text" and a line feed.
// Control characters of the sender and the text become blanks.
std::string FormatMailboxLine(std::string_view date, std::string_view sender,
                              std::string_view text);

// The messages of the whole lines of `bytes`, the mailbox read from `offset`:
// a line still being written (no line feed yet) is left for the next read.
// A line without the separators is kept whole as the text.
std::vector<MailboxMessage> ParseMailbox(std::string_view bytes, std::uint64_t offset);

// A user's mailbox file (boites/<matricule>.<context>.txt), read by a
// receiver from where it last stopped. The end of the last message shown is
// kept beside it (<matricule>.<context>.lu) with that message's line, so a
// replaced or emptied mailbox is read again from its start: a message leaves
// the mailbox only once shown, and nothing is skipped.
class FolderMailbox final
{
public:
    explicit FolderMailbox(std::filesystem::path mailbox);

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path PositionPath() const;

    // Messages after the last one shown, oldest first (none when the file
    // does not exist yet).
    std::vector<MailboxMessage> Waiting() const;
    // Records `message`, and every one before it, as shown: replaces the
    // position file atomically. False when it cannot be written.
    bool MarkShown(const MailboxMessage& message) const;

private:
    // Where reading starts: the recorded position when the line before it
    // is still the last one shown, else the start of the file.
    std::uint64_t ShownEnd() const;

    std::filesystem::path m_path;
};
