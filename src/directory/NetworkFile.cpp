/*
 * Reads the directory file lazily: Open scans it once, noting only where each bracketed header
 * starts a block of lines and which container it names, and VisitUsers later rereads just the
 * blocks it needs, parsing user lines as they come. ScanLines is the shared reader, walking a byte
 * range with positioned reads through a growable buffer and giving each line with its offset to a
 * callback that can stop the scan. ParseUserLine turns one line into a UserLine, checking its five
 * bar-separated fields and resolving live connection addresses. Blocks name their container by
 * index into m_contexts, which grows during Open.
 */
#include "directory/NetworkFile.h"

#include "directory/DirectoryText.h"
#include "netware/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands both for an open end, read up to end of file, and for a block without a container.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Bytes read at once, at most; a longer line makes the buffer grow.
constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kSmallestRead = 4096;

bool IsHeader(std::string_view trimmed)
{
    return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

// Retries only on EINTR; a short read, or 0 at end of file, is returned as is.
ssize_t ReadAt(int fd, char* into, std::size_t size, std::size_t offset)
{
    ssize_t n = 0;
    do
        n = ::pread(fd, into, size, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    return n;
}

// Calls `onLine` with each line of the file's bytes from `begin` to `end`,
// without its line feed, and the offset where it starts, until it returns
// false. A last line without a line feed counts. `expected` bytes are read
// at once, within bounds. False on a read error.
template <typename OnLine>
bool ScanLines(int fd, std::size_t begin, std::size_t end, std::size_t expected, OnLine&& onLine)
{
    std::vector<char> buffer(std::clamp(expected, kSmallestRead, kReadSize));
    std::size_t offset = begin; // of buffer[0] in the file
    std::size_t kept = 0;       // an unfinished line at the start of the buffer
    // For bytes "a\nbc": the first read gives "a" at offset 0 and keeps "bc" with offset 2; the
    // next read returns 0, so "bc" is given at offset 2 and the loop ends.
    for (bool more = true; more;) {
        // The buffer is full of one unfinished line: only doubling it lets that line end inside
        // it.
        if (kept == buffer.size())
            buffer.resize(buffer.size() * 2);
        // Never reads past end; with end kNone the difference is huge and the free buffer space
        // decides.
        const std::size_t want = std::min(buffer.size() - kept, end - (offset + kept));
        const ssize_t n = want > 0 ? ReadAt(fd, buffer.data() + kept, want, offset + kept) : 0;
        if (n < 0)
            return false;
        // A zero read, at end of file or at the range end, turns the leftover bytes into a last
        // line without feed.
        more = n > 0;
        const std::size_t filled = kept + static_cast<std::size_t>(n);
        std::size_t start = 0;
        while (start < filled) {
            const char* from = buffer.data() + start;
            const auto* feed = static_cast<const char*>(std::memchr(from, '\n', filled - start));
            // While more may come, a line without feed waits at the buffer's start for the next
            // read.
            if (!feed && more)
                break;
            const std::size_t stop = feed ? static_cast<std::size_t>(feed - buffer.data()) : filled;
            if (!onLine(std::string_view(from, stop - start), offset + start))
                return true;
            start = stop + 1;
        }
        // After a last line without feed, start is one past filled; clamping keeps the move below
        // at zero bytes.
        start = std::min(start, filled);
        std::memmove(buffer.data(), buffer.data() + start, filled - start);
        offset += start;
        kept = filled - start;
    }
    return true;
}

// Calls `onWord` with each piece of `text` between blanks and tabs.
template <typename OnWord> void ForEachWord(std::string_view text, OnWord&& onWord)
{
    std::size_t start = 0;
    // The <= lets the piece after the last blank be seen; runs of blanks give empty pieces that
    // are skipped, so "a  b" yields a and b.
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find_first_of(" \t", start), text.size());
        const std::string_view word = Trim(text.substr(start, stop - start));
        if (!word.empty())
            onWord(word);
        start = stop + 1;
    }
}

// Whether a user line may name `matricule` (any case); any line may when it
// is empty. Spares parsing the lines of every other user.
bool MayHold(std::string_view line, std::string_view matricule)
{
    if (matricule.empty())
        return true;
    // The matricule must be followed by a blank, tab or bar, so "JDUP" does not match a line
    // starting "jdupont |"; lines filtered here are never parsed, so never warned about.
    if (line.size() <= matricule.size() ||
        !EqualNoCase(line.substr(0, matricule.size()), matricule))
        return false;
    const char next = line[matricule.size()];
    return next == ' ' || next == '\t' || next == '|';
}

} // namespace

bool ParseUserLine(std::string_view line, const LiveConnections& live, UserLine& user)
{
    std::string_view fields[5];
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t bar = line.find('|', start);
        // Only the first five fields are kept, but count goes on so extra bars still count.
        if (count < 5)
            fields[count] = line.substr(start, bar == std::string_view::npos ? bar : bar - start);
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    // count is the number of bars, so exactly four are required.
    if (count + 1 != 5 || !IsName(Trim(fields[0]), false) || !IsPersonName(fields[1]) ||
        !IsPersonName(fields[2]))
        return false;
    // Callers reuse one UserLine across lines, so its lists are cleared first.
    user.connections.clear();
    user.addresses.clear();
    bool addressesValid = true;
    ForEachWord(fields[4], [&](std::string_view word) {
        const auto connection = ParseConnection(word);
        // Every word must parse as a connection with a valid address for the line to count, yet
        // all words are stored and live ones also give their address.
        addressesValid = addressesValid && connection && IsAddress(connection->address);
        user.connections.push_back(word);
        if (const auto address = live.Address(word))
            user.addresses.push_back(*address);
    });
    user.matricule = Trim(fields[0]);
    user.prenom = Trim(fields[1]);
    user.nom = Trim(fields[2]);
    // Anything but "non" in any case, an empty field included, means the user accepts.
    user.accepts = !EqualNoCase(Trim(fields[3]), "non");
    // The fields are filled even when false is returned.
    return addressesValid;
}

std::string UnreadableNetwork(const std::filesystem::path& file)
{
    return "Annuaire illisible : " + file.string();
}

Result<NetworkFile> NetworkFile::Open(const std::filesystem::path& file)
{
    NetworkFile network;
    // A link in the shared folder is never followed, whoever planted it.
    network.m_fd = OpenRegularFile(file.string(), O_RDONLY | O_NOFOLLOW);
    struct stat st
    {
    };
    if (!network.m_fd.IsOpen() || ::fstat(network.m_fd.Get(), &st) != 0)
        return Failure{UnreadableNetwork(file)};
    network.m_size = static_cast<std::size_t>(st.st_size);
    // Lines before the first header form a block without a container, which VisitUsers skips.
    network.m_blocks.push_back({0, kNone, 0, kNone});
    std::size_t line = 0;
    // Expecting size + 1 bytes makes the buffer one byte longer than the file, so a file that is a
    // single line without feed never makes it double.
    const bool read = ScanLines(network.m_fd.Get(), 0, kNone, network.m_size + 1,
                                [&](std::string_view text, std::size_t offset) {
                                    const std::string_view trimmed = Trim(text);
                                    if (IsHeader(trimmed))
                                        network.AddHeader(trimmed, offset, text.size(), line);
                                    ++line;
                                    return true;
                                });
    if (!read)
        return Failure{UnreadableNetwork(file)};
    return network;
}

void NetworkFile::AddHeader(std::string_view header, std::size_t offset, std::size_t length,
                            std::size_t line)
{
    m_blocks.back().end = offset;
    const std::string_view name = WithoutDot(Trim(header.substr(1, header.size() - 2)));
    if (IsName(name, true) && !FindContext(name))
        m_contexts.emplace_back(name);
    const std::string* context = FindContext(name);
    // An index is stored rather than a pointer since later emplace_back calls can move the
    // strings; an invalid name gives kNone, and a repeated header reuses the first index.
    m_blocks.push_back({offset + length + 1, kNone, line + 1,
                        context ? static_cast<std::size_t>(context - m_contexts.data()) : kNone});
}

const std::string* FindContextIn(const std::vector<std::string>& contexts, std::string_view context)
{
    for (const std::string& c : contexts)
        if (EqualNoCase(c, WithoutDot(context)))
            return &c;
    return nullptr;
}

const std::string* NetworkFile::FindContext(std::string_view context) const
{
    return FindContextIn(m_contexts, context);
}

bool NetworkFile::VisitUsers(const std::string* context, bool warn, const UserVisitor& onUser,
                             std::string_view matricule) const
{
    // context must point into this file's m_contexts, since its index comes from pointer
    // difference.
    const std::size_t wanted =
        context ? static_cast<std::size_t>(context - m_contexts.data()) : kNone;
    const LiveConnections live(std::time(nullptr), ConnectionLimit());
    UserLine user;
    bool going = true;
    for (const Block& block : m_blocks) {
        if (!going)
            break;
        // Without a context, every block that has a container is visited in file order.
        if (block.context == kNone || (context && block.context != wanted))
            continue;
        std::size_t line = block.firstLine;
        const bool read = ScanLines(
            m_fd.Get(), block.begin, block.end,
            std::min(block.end, m_size + 1) - std::min(block.begin, m_size),
            [&](std::string_view text, std::size_t) {
                const std::string_view trimmed = Trim(text);
                // Numbers go on from the block's first line and count comments and blank lines
                // too, so warnings give the file's own 1-based line.
                const std::size_t number = line++;
                if (trimmed.empty() || trimmed.front() == '#' || !MayHold(trimmed, matricule))
                    return true;
                if (!ParseUserLine(trimmed, live, user)) {
                    if (warn)
                        std::fprintf(stderr, "reseau.txt, ligne %zu ignoree\n", number + 1);
                    return true;
                }
                // A false from onUser ends this block's scan and the loop over blocks.
                going = onUser(user, m_contexts[block.context], number);
                return going;
            });
        // Only a read error gives false; a stop asked by onUser still returns true.
        if (!read)
            return false;
    }
    return true;
}
