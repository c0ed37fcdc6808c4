#pragma once

#include "PrivateSlapd.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Private slapd servers replicating each other (the project's
// replication.conf.in appended to each one's slapd.conf), on ldapi://
// sockets in one temporary folder. The first is loaded with `ldif`, the
// others with a copy of it (slapcat); the constructor returns once every
// server holds every entry. Each server is a PrivateSlapd: a child of the test,
// stopped by its PID, killed by the kernel if the test dies.
class ReplicatedSlapd final
{
public:
    explicit ReplicatedSlapd(const std::string& ldif, int servers = 2);
    ~ReplicatedSlapd();
    ReplicatedSlapd(const ReplicatedSlapd&) = delete;
    ReplicatedSlapd& operator=(const ReplicatedSlapd&) = delete;

    PrivateSlapd& Server(int index) { return *m_servers.at(static_cast<std::size_t>(index)); }
    // Every server's URI, in order, separated by blanks.
    std::string Uris() const;
    // Entries below the suffix that server `index` holds; -1 when it does
    // not answer.
    int EntryCount(int index) const;
    // Waits, a bounded time, until server `index` holds as many entries as
    // `count`; false when it never does.
    bool WaitForCount(int index, int count) const;

private:
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<PrivateSlapd>> m_servers;
};
