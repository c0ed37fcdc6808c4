#pragma once

#include "netware/Descriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// One message of a mailbox of the folder network. Texts are UTF-8.
struct MailboxMessage
{
    std::string id;          // "1765600000-9f3a0c1b2d4e5f60"; empty on a line written without one
    std::string date;        // "2026-12-12 19:26:32", local time; empty when the line has none
    std::string sender;      // the sender's matricule; empty when the line has none
    std::string text;        // one line
    std::uint64_t start = 0; // offset in the mailbox file of its line
    std::uint64_t end = 0;   // offset in the mailbox file just after its line

    bool operator==(const MailboxMessage&) const = default;
};

// The user's own folder for state: $XDG_STATE_HOME, else ~/.local/state;
// nullopt when neither is an absolute path.
std::optional<std::filesystem::path> StateDir();

// A new message id: the time in seconds and 64 random bits, unique whatever
// becomes of the mailbox.
std::string NewMessageId();

// A mailbox line as `send` appends it: "id | date | sender | text" and a line
// feed. Control characters of the sender and the text become blanks.
std::string FormatMailboxLine(std::string_view id, std::string_view date, std::string_view sender,
                              std::string_view text);

// The messages of the whole lines of `bytes`, the mailbox read from `offset`:
// a line still being written (no line feed yet) is left for the next read.
// A line without an id is read as "date | sender | text", one without the
// separators is kept whole as the text.
std::vector<MailboxMessage> ParseMailbox(std::string_view bytes, std::uint64_t offset);

// Opens `path` with `flags` (and `mode` when it is created) without following
// a symbolic link, neither at the file nor at its folder, and without ever
// blocking. Anything but a regular file with a single name, or one not owned
// by `owner` when given, is refused: then `refusal` says why in one French
// line (Windows-1252). A missing file is not a refusal.
Descriptor OpenUnlinked(const std::filesystem::path& path, int flags, mode_t mode,
                        std::optional<uid_t> owner, std::string& refusal);

// Where the receiver notes the last message shown of `mailbox`: a file of the
// user's own, $XDG_STATE_HOME/veillard/lu/<mailbox>-<hash of its path>.lu
// (~/.local/state when XDG_STATE_HOME is unset), never the shared folder.
// Empty when the user has no such folder.
std::filesystem::path ShownRecordPath(const std::filesystem::path& mailbox);

// A user's mailbox file (boites/<matricule>.<context>.txt), read by a
// receiver from where it last stopped. The last message shown is recorded
// by its id (its whole line when it has none) and its place, so that a
// replaced or emptied mailbox is read again from its start: a message leaves
// the mailbox only once shown, and nothing is skipped.
class FolderMailbox final
{
public:
    FolderMailbox(std::filesystem::path mailbox, std::filesystem::path record);
    explicit FolderMailbox(const std::filesystem::path& mailbox);

    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& RecordPath() const { return m_record; }

    // Creates the mailbox, when missing, as the user's own: others may write
    // to it (deliver) but not read it.
    void CreateOwn() const;

    // Messages after the last one shown, oldest first (none when the file
    // does not exist yet).
    std::vector<MailboxMessage> Waiting() const;
    // Messages not given by an earlier call: the first call gives those
    // waiting, the next ones only what arrived since, or again all those
    // waiting when the mailbox was replaced meanwhile.
    std::vector<MailboxMessage> Arrived();
    // Records `message`, and every one before it, as shown: replaces the
    // record atomically. False when it cannot be written.
    bool MarkShown(const MailboxMessage& message) const;

    // Why the mailbox or the record was last refused (a link, not a regular
    // file...), one French line in Windows-1252; empty when none ever was.
    const std::string& Refusal() const { return m_refusal; }

private:
    struct Place
    {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        std::string key; // the message's id, or its whole line when it has none
    };

    std::optional<Place> Recorded() const;
    // The message recorded as shown, found by its id when it moved; the
    // start of the file (end 0) when there is none.
    Place ShownPlace() const;
    Place PlaceOf(const MailboxMessage& message) const;
    // Whether the message of `place` still ends there.
    bool StillAt(const Place& place) const;
    std::vector<MailboxMessage> ReadFrom(std::uint64_t from) const;
    Descriptor Open() const;

    std::filesystem::path m_path;
    std::filesystem::path m_record;
    std::optional<Place> m_cursor; // the last message Arrived() gave
    mutable std::string m_refusal;
};
