#include "directory/Mailbox.h"

#include "directory/DirectoryText.h"
#include "model/Environment.h"
#include "netware/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = " | ";
// A record holds one id or one line; anything longer is not one.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// Read at most this much of a mailbox at one look: the rest waits for the
// next one.
constexpr std::uint64_t kMaxReadBytes = 64 << 20;

std::string Hex(std::uint64_t value, int digits)
{
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xF];
    return text;
}

// "<decimal seconds>-<16 hex digits>", as NewMessageId writes it.
bool IsMessageId(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 20 || text.size() != dash + 17)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = i < dash ? (c >= '0' && c <= '9')
                                 : i == dash || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok)
            return false;
    }
    return true;
}

MailboxMessage ParseLine(std::string_view line)
{
    MailboxMessage message;
    const auto idEnd = line.find(kSeparator);
    if (idEnd != std::string_view::npos && IsMessageId(line.substr(0, idEnd))) {
        message.id = line.substr(0, idEnd);
        line.remove_prefix(idEnd + kSeparator.size());
    }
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

std::string_view WithoutLineEnd(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// What identifies the message of a whole line: its id, or the line itself.
std::string KeyOf(std::string_view line)
{
    MailboxMessage message = ParseLine(line);
    return message.id.empty() ? std::string(line) : message.id;
}

std::uint64_t FileSize(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// Bytes [from, to) of the open file; shorter when the file is.
std::string ReadRange(int fd, std::uint64_t from, std::uint64_t to)
{
    std::string bytes;
    if (fd < 0 || to <= from)
        return bytes;
    bytes.resize(to - from);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(from + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// The line of the file that ends at `end`, read from `from`, without its
// line end; empty when no line ends there.
std::string LineEndingAt(int fd, std::uint64_t end, std::uint64_t from)
{
    const std::string bytes = ReadRange(fd, from, end);
    std::string_view line = bytes;
    if (!line.ends_with('\n'))
        return {};
    line.remove_suffix(1);
    const auto previous = line.rfind('\n');
    return std::string(
        WithoutLineEnd(previous == std::string_view::npos ? line : line.substr(previous + 1)));
}

std::optional<std::uint64_t> Number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || rest != text.data() + text.size())
        return std::nullopt;
    return value;
}

// FNV-1a: a short, stable name for a path.
std::uint64_t PathHash(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Refused(const fs::path& path, const char* why)
{
    return path.string() + " : " + why + ", fichier refus\xE9.";
}

// The record of a receiver of an earlier version, beside the mailbox: read
// (never written) when the user's own record does not exist yet.
fs::path RecordBesideMailbox(fs::path mailbox)
{
    return mailbox.replace_extension(".lu");
}

// The user's own folder for records, made when missing: a link or a folder
// of another account there is refused.
Descriptor OpenRecordFolder(const fs::path& dir)
{
    std::error_code ec;
    if (fs::create_directories(dir, ec))
        fs::permissions(dir, fs::perms::owner_all, ec);
    Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st
    {
    };
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || st.st_uid != ::geteuid())
        return Descriptor();
    return fd;
}

// Rewrites the record in place, in a folder only its owner writes: a rename
// would cost a flush to disk at every message closed. A record cut short by
// a crash only shows messages again; what is left after the three lines of a
// longer one is never read.
bool SaveRecord(const fs::path& record, std::string_view bytes, std::string& refusal)
{
    if (!OpenRecordFolder(record.parent_path()).IsOpen())
        return false;
    const Descriptor fd = OpenUnlinked(record, O_WRONLY | O_CREAT, 0600, ::geteuid(), refusal);
    return fd.IsOpen() && WriteAll(fd.Get(), bytes) &&
           ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0;
}

} // namespace

std::optional<fs::path> StateDir()
{
    const auto state = ProcessEnv("XDG_STATE_HOME");
    if (state && state->starts_with('/'))
        return fs::path(*state);
    const auto home = ProcessEnv("HOME");
    if (home && home->starts_with('/'))
        return fs::path(*home) / ".local" / "state";
    return std::nullopt;
}

std::string NewMessageId()
{
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        random = PathHash(std::to_string(now.tv_nsec) + "/" + std::to_string(::getpid()));
    }
    return std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + Hex(random, 16);
}

std::string FormatMailboxLine(std::string_view id, std::string_view date, std::string_view sender,
                              std::string_view text)
{
    return std::string(id) + std::string(kSeparator) + std::string(date) + std::string(kSeparator) +
           ToOneLine(sender) + std::string(kSeparator) + ToOneLine(text) + "\n";
}

std::vector<MailboxMessage> ParseMailbox(std::string_view bytes, std::uint64_t offset)
{
    std::vector<MailboxMessage> messages;
    std::size_t pos = 0;
    for (auto eol = bytes.find('\n'); eol != std::string_view::npos; eol = bytes.find('\n', pos)) {
        const std::string_view line = WithoutLineEnd(bytes.substr(pos, eol + 1 - pos));
        const std::size_t start = pos;
        pos = eol + 1;
        if (Trim(line).empty())
            continue;
        MailboxMessage message = ParseLine(line);
        message.start = offset + start;
        message.end = offset + pos;
        messages.push_back(std::move(message));
    }
    return messages;
}

Descriptor OpenUnlinked(const fs::path& path, int flags, mode_t mode, std::optional<uid_t> owner,
                        std::string& refusal)
{
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const Descriptor dir(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.IsOpen()) {
        if (errno == ELOOP || errno == ENOTDIR)
            refusal = Refused(parent, "dossier qui est un lien");
        return Descriptor();
    }
    Descriptor fd(::openat(dir.Get(), path.filename().c_str(),
                           flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd.IsOpen()) {
        if (errno == ELOOP)
            refusal = Refused(path, "lien symbolique");
        return Descriptor();
    }
    struct stat st
    {
    };
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        refusal = Refused(path, "pas un fichier ordinaire");
    else if (st.st_nlink != 1)
        refusal = Refused(path, "fichier \xE0 plusieurs noms");
    else if (owner && st.st_uid != *owner)
        refusal = Refused(path, "fichier d'un autre compte");
    else {
        // A regular file from here on: reads and writes may wait for the disk.
        const int status = ::fcntl(fd.Get(), F_GETFL);
        if (status >= 0)
            ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK);
        return fd;
    }
    return Descriptor();
}

fs::path ShownRecordPath(const fs::path& mailbox)
{
    const auto state = StateDir();
    if (!state)
        return {};
    std::error_code ec;
    const std::string where = fs::absolute(mailbox, ec).lexically_normal().string();
    return *state / "veillard" / "lu" /
           (mailbox.stem().string() + "-" + Hex(PathHash(where), 16) + ".lu");
}

FolderMailbox::FolderMailbox(fs::path mailbox, fs::path record)
    : m_path(std::move(mailbox)), m_record(std::move(record))
{
}

FolderMailbox::FolderMailbox(const fs::path& mailbox)
    : FolderMailbox(mailbox, ShownRecordPath(mailbox))
{
}

void FolderMailbox::CreateOwn() const
{
    const fs::path parent = m_path.parent_path();
    const Descriptor dir(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor fd(::openat(dir.Get(), m_path.filename().c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.IsOpen())
        ::fchmod(fd.Get(), 0622);
}

Descriptor FolderMailbox::Open() const
{
    std::string refusal;
    Descriptor fd = OpenUnlinked(m_path, O_RDONLY, 0, std::nullopt, refusal);
    if (!refusal.empty())
        m_refusal = refusal;
    return fd;
}

std::vector<MailboxMessage> FolderMailbox::ReadFrom(std::uint64_t from) const
{
    const Descriptor fd = Open();
    const std::uint64_t to = std::min(FileSize(fd.Get()), from + kMaxReadBytes);
    return ParseMailbox(ReadRange(fd.Get(), from, to), from);
}

std::vector<MailboxMessage> FolderMailbox::Waiting() const
{
    return ReadFrom(ShownPlace().end);
}

std::vector<MailboxMessage> FolderMailbox::Arrived()
{
    const Place from = m_cursor && StillAt(*m_cursor) ? *m_cursor : ShownPlace();
    std::vector<MailboxMessage> messages = ReadFrom(from.end);
    m_cursor = messages.empty() ? from : PlaceOf(messages.back());
    return messages;
}

FolderMailbox::Place FolderMailbox::PlaceOf(const MailboxMessage& message) const
{
    Place place{message.start, message.end, message.id};
    if (place.key.empty()) {
        // A line without an id is recognised by the whole line.
        const Descriptor fd = Open();
        place.key = LineEndingAt(fd.Get(), message.end, message.start);
    }
    return place;
}

bool FolderMailbox::StillAt(const Place& place) const
{
    if (place.end == 0)
        return true;
    const Descriptor fd = Open();
    return KeyOf(LineEndingAt(fd.Get(), place.end, place.start)) == place.key;
}

bool FolderMailbox::MarkShown(const MailboxMessage& message) const
{
    if (m_record.empty())
        return false;
    const Place place = PlaceOf(message);
    // A line without an id must still be the one shown.
    if (place.key.empty() || (message.id.empty() && ParseLine(place.key).text != message.text))
        return false;
    const std::string text =
        std::to_string(place.end) + "\n" + place.key + "\n" + std::to_string(place.start) + "\n";
    std::string refusal;
    const bool saved = SaveRecord(m_record, ToTextMode(text), refusal);
    if (!refusal.empty())
        m_refusal = refusal;
    return saved;
}

std::optional<FolderMailbox::Place> FolderMailbox::Recorded() const
{
    std::string refusal;
    Descriptor fd = OpenUnlinked(m_record, O_RDONLY, 0, ::geteuid(), refusal);
    if (!fd.IsOpen() && refusal.empty() && !m_record.empty())
        fd = OpenUnlinked(RecordBesideMailbox(m_path), O_RDONLY, 0, ::geteuid(), refusal);
    if (!refusal.empty())
        m_refusal = refusal;
    if (!fd.IsOpen())
        return std::nullopt;
    const std::string text = FromTextMode(ReadRange(fd.Get(), 0, kMaxRecordBytes));
    const auto lines = Split(text, '\n');
    const auto end = Number(lines[0]);
    if (!end || lines.size() < 2 || lines[1].empty())
        return std::nullopt;
    Place place{0, *end, std::string(lines[1])};
    // A record without the line's start comes from an earlier version: the
    // line then ends at `end` with CR LF or LF.
    const auto start = lines.size() > 2 ? Number(lines[2]) : std::nullopt;
    const std::uint64_t span = place.key.size() + 3;
    place.start = start && *start < *end ? *start : (*end > span ? *end - span : 0);
    return place;
}

FolderMailbox::Place FolderMailbox::ShownPlace() const
{
    const auto place = Recorded();
    if (!place || StillAt(*place))
        return place.value_or(Place{});
    if (!IsMessageId(place->key))
        return {};
    // Lines before it were taken out: find it by its id.
    for (const MailboxMessage& message : ReadFrom(0))
        if (message.id == place->key)
            return Place{message.start, message.end, message.id};
    return {};
}
