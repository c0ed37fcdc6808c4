#include "ReplicatedSlapd.h"

#include "TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The replication lines of server `self`: the template's syncrepl line once
// for every other server.
std::string ReplicationConfig(const std::vector<std::string>& uris, std::size_t self)
{
    const std::string text = ReadBytes(VEILLARD_REPLICATION_TEMPLATE);
    std::string out = "\n";
    std::size_t start = 0;
    // Each pass takes one line together with its own line feed. A last line without a line feed
    // runs to the end of the text, so it is still copied.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        if (!line.starts_with("syncrepl")) {
            // A line that is not a syncrepl line is copied once, with @SERVER_ID@ set to self + 1,
            // so index 0 gets server ID 1.
            out += ReplaceAll(line, "@SERVER_ID@", std::to_string(self + 1));
            continue;
        }
        for (std::size_t other = 0; other < uris.size(); ++other) {
            if (other == self)
                continue;
            std::string rid = std::to_string(other + 1);
            // Pads the rid to three digits: other index 1 gives "2" and then "002". The std::min
            // keeps the pad count from going below zero when the number already has three or more
            // digits.
            rid.insert(0, 3 - std::min<std::size_t>(rid.size(), 3), '0');
            out += ReplaceAll(ReplaceAll(ReplaceAll(line, "@RID@", rid), "@PROVIDER@", uris[other]),
                              "@SUFFIX@", PrivateSlapd::kSuffix);
        }
    }
    return out;
}

// The entries of the server in `dir` with their replication state (entryUUID,
// entryCSN): the others start from it, as a site seeds a new server, instead
// of copying thousands of entries one by one.
std::string Copy(const fs::path& dir)
{
    const fs::path out = dir / "copie.ldif";
    // If slapcat fails, the exception carries slapcat's own log text.
    if (RunProgram({"/usr/sbin/slapcat", "-f", (dir / "slapd.conf").string(), "-l", out.string()},
                   dir / "slapcat.log") != 0)
        throw std::runtime_error("slapcat failed: " + ReadBytes(dir / "slapcat.log"));
    return ReadBytes(out);
}

} // namespace

ReplicatedSlapd::ReplicatedSlapd(const std::string& ldif, int servers)
{
    std::string pattern = "/tmp/veillard-repl-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    // All URIs are built before any server starts, because server i's configuration names every
    // other server as a provider, even those not yet running.
    std::vector<std::string> uris;
    for (int i = 0; i < servers; ++i)
        uris.push_back(SocketUri(m_dir / std::to_string(i + 1)));
    try {
        std::string copy;
        for (std::size_t i = 0; i < uris.size(); ++i) {
            const fs::path dir = m_dir / std::to_string(i + 1);
            fs::create_directory(dir);
            // Server 1 gets the caller's LDIF while copy is still empty. Copy is then filled from
            // server 1's dump, so each later server starts with the same entries, entryUUIDs and
            // entryCSNs.
            m_servers.push_back(std::make_unique<PrivateSlapd>(i == 0 ? ldif : copy, dir,
                                                               ReplicationConfig(uris, i)));
            if (i == 0)
                copy = Copy(dir);
        }
        // Server 1's count is the target. Each other server is polled until it matches, for about
        // 15 s at most per server.
        const int count = EntryCount(0);
        for (int i = 1; i < servers; ++i)
            if (!WaitForCount(i, count))
                throw std::runtime_error("replication did not complete");
    } catch (...) {
        // Clearing the servers stops them before their folders are removed, then the original
        // exception is rethrown.
        m_servers.clear();
        fs::remove_all(m_dir);
        throw;
    }
}

ReplicatedSlapd::~ReplicatedSlapd()
{
    m_servers.clear();
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing. The servers are already stopped
    // at this point.
    fs::remove_all(m_dir, ec);
}

std::string ReplicatedSlapd::Uris() const
{
    std::string uris;
    for (const auto& server : m_servers)
        uris += (uris.empty() ? "" : " ") + server->Uri();
    return uris;
}

int ReplicatedSlapd::EntryCount(int index) const
{
    const fs::path out = m_dir / "count.ldif";
    // Removing the old result means a successful run is always read from this run's output alone.
    fs::remove(out);
    // Bounded even if the server hangs.
    const int status = RunProgram({"/usr/bin/timeout", "10", "/usr/bin/ldapsearch", "-LLL", "-Q",
                                   "-Y", "EXTERNAL", "-o", "ldif-wrap=no", "-o", "nettimeout=5",
                                   "-H", m_servers.at(static_cast<std::size_t>(index))->Uri(), "-b",
                                   PrivateSlapd::kSuffix, "1.1"},
                                  out);
    if (status != 0)
        return -1;
    const std::string text = ReadBytes(out);
    int count = 0;
    // A "dn: " counts only at the start of the text or right after a line feed, so the same
    // characters inside a line are not counted.
    for (std::size_t pos = 0; (pos = text.find("dn: ", pos)) != std::string::npos; pos += 4)
        count += pos == 0 || text[pos - 1] == '\n';
    return count;
}

bool ReplicatedSlapd::WaitForCount(int index, int count) const
{
    // 300 tries, 50 ms apart. A -1 from a server that does not answer simply counts as a miss.
    for (int tries = 0; tries < 300; ++tries) {
        if (EntryCount(index) == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
