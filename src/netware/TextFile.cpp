#include "netware/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Most bytes set aside before a file is read.
constexpr std::size_t kLargestReserve = std::size_t{64} << 20;

// Longest chain of symbolic links followed to the file a save replaces.
constexpr int kMaxLinks = 40;

// The file a save replaces: `path` itself, or the end of its chain of
// symbolic links, so that a link stays a link. nullopt for a loop, and for a
// link of another account's: one planted in a shared folder is never
// written through.
std::optional<fs::path> SaveTarget(const fs::path& path)
{
    fs::path target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st
        {
        };
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        if (st.st_uid != ::geteuid())
            return std::nullopt;
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            return std::nullopt;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return std::nullopt;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Drops, in place, each CR that a LF follows.
void DropCarriageReturns(std::string& text)
{
    char* data = text.data();
    const std::size_t size = text.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size;) {
        const auto* cr = static_cast<const char*>(std::memchr(data + i, '\r', size - i));
        const std::size_t stop = cr ? static_cast<std::size_t>(cr - data) : size;
        std::memmove(data + kept, data + i, stop - i);
        kept += stop - i;
        i = stop;
        if (i < size) {
            if (i + 1 >= size || data[i + 1] != '\n')
                data[kept++] = '\r';
            ++i;
        }
    }
    text.resize(kept);
}

} // namespace

std::string ToTextMode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string FromTextMode(std::string_view bytes)
{
    std::string out(bytes);
    DropCarriageReturns(out);
    return out;
}

std::optional<std::string> ReadFileBytes(const std::string& path, Links links)
{
    const Descriptor fd =
        OpenRegularFile(path, O_RDONLY | (links == Links::NoFollow ? O_NOFOLLOW : 0));
    if (!fd.IsOpen())
        return std::nullopt;
    struct stat st
    {
    };
    const std::size_t expected =
        ::fstat(fd.Get(), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    // Read straight into the string, one byte past the expected size so that
    // the end is met by the same read when the file has not grown. A file
    // that says it is huge is not believed before it is read.
    std::string bytes(std::min(expected, kLargestReserve) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0) {
            bytes.resize(used);
            return bytes;
        }
        used += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> ReadTextFile(const std::string& path, Links links)
{
    std::optional<std::string> bytes = ReadFileBytes(path, links);
    if (bytes)
        DropCarriageReturns(*bytes);
    return bytes;
}

std::string_view BoundedLine(std::string_view text, std::size_t maxChars)
{
    const std::size_t feed = text.substr(0, maxChars).find('\n');
    return text.substr(0, feed == std::string_view::npos ? maxChars : feed + 1);
}

std::vector<std::string> ReadPieces(std::string_view text, std::size_t maxChars)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::string_view piece = BoundedLine(text, maxChars);
        // A short read without a line feed has met the end of the file.
        if (piece.empty() || (piece.back() != '\n' && piece.size() < maxChars))
            break;
        pieces.emplace_back(piece);
        text.remove_prefix(piece.size());
    }
    return pieces;
}

SaveResult WriteTextFileAtomic(const std::string& path, std::string_view text, Links links)
{
    const std::optional<fs::path> target =
        links == Links::Follow ? SaveTarget(path) : std::optional<fs::path>(path);
    if (!target)
        return SaveResult::Failed;
    struct stat old
    {
    };
    const bool exists = ::lstat(target->c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return SaveResult::Failed;
        // A file without any write permission is protected on purpose, even
        // from a user (root) the system would let through.
        if ((old.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0)
            return SaveResult::ReadOnly;
    }
    const fs::path dir = target->has_parent_path() ? target->parent_path() : fs::path(".");
    std::string tmp = (dir / ("." + target->filename().string() + ".XXXXXX")).string();
    Descriptor fd(::mkostemp(tmp.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return SaveResult::Failed;
    bool ok = WriteAll(fd.Get(), ToTextMode(text));
    if (exists) {
        // Errors ignored: only root may give the file back to another owner.
        [[maybe_unused]] const int owner = ::fchown(fd.Get(), old.st_uid, old.st_gid);
    }
    ok = ::fchmod(fd.Get(), exists ? old.st_mode & 07777 : 0666 & ~CurrentUmask()) == 0 && ok;
    ok = ::fsync(fd.Get()) == 0 && ok;
    ok = fd.Close() && ok;
    if (!ok || ::rename(tmp.c_str(), target->c_str()) != 0) {
        ::unlink(tmp.c_str());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

bool TruncateFile(const std::string& path)
{
    const Descriptor fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
    return fd.IsOpen() && ::ftruncate(fd.Get(), 0) == 0;
}

TextAppender::TextAppender(const std::string& path)
    : m_fd(OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT))
{
}

bool TextAppender::Write(std::string_view text)
{
    return m_fd.IsOpen() && WriteAll(m_fd.Get(), ToTextMode(text));
}
