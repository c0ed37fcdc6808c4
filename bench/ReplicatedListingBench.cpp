// nlist of a whole organisation of 200,000 users (two in three logged in)
// over one directory server and over two replicating each other, with
// several listings running at once: each server's share of the work, for
// sizing a site. With two servers the clients go round-robin, each naming
// its first server first and the other after it.
// VEILLARD_BENCH_UTILISATEURS sets another number of users.
#include "PrivateSlapd.h"
#include "ReplicatedSlapd.h"
#include "TempDir.h"
#include "netware/Commands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kContainers[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};

int Users()
{
    const char* text = std::getenv("VEILLARD_BENCH_UTILISATEURS");
    const int users = text ? std::atoi(text) : 0;
    return users > 0 ? users : 200000;
}

std::string UserLdif(const std::string& matricule, const std::string& container, int i)
{
    std::string ldif = "dn: cn=" + matricule + ",ou=" + container +
                       ",o=MONTVALOR\nobjectClass: inetOrgPerson\nobjectClass: "
                       "veillardUtilisateur\ncn: " +
                       matricule + "\nsn: Nom" + std::to_string(i) +
                       "\ngivenName:: UHLDqW5vbQ==\n"; // Prénom
    if (i % 3 != 0)
        ldif += "veillardConnexion: 172.21." + std::to_string(i % 200) + "." +
                std::to_string(i % 250) + "\n";
    return ldif + "\n";
}

std::string Ldif(int users)
{
    std::string ldif = "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
                       "dn: cn=lecteur,o=MONTVALOR\nobjectClass: inetOrgPerson\ncn: lecteur\n"
                       "sn: Lecteur\nuserPassword: lecture\n\n";
    for (const char* container : kContainers)
        ldif += std::string("dn: ou=") + container +
                ",o=MONTVALOR\nobjectClass: organizationalUnit\nou: " + container + "\n\n";
    for (int i = 0; i < users; ++i) {
        const char* container = kContainers[i % 8];
        ldif += UserLdif(std::string(container) + "-" + std::to_string(i), container, i);
    }
    return ldif;
}

class Servers
{
public:
    Servers() : m_users(Users()), m_pair(Ldif(m_users))
    {
        m_secret = m_pair.Server(0).Secret("cn=lecteur,o=MONTVALOR", "lecture");
        m_uris = {m_pair.Server(0).Uri(), m_pair.Server(1).Uri()};
        // Once through each server first, so that both start with their
        // data in memory.
        List(m_uris[0], 0);
        List(m_uris[1], 1);
    }

    // Runs `count` listings at once, client k through `uris(k)`; false
    // when one of them failed or was cut.
    template <typename UriOf> bool ListAtOnce(int count, UriOf uris) const
    {
        std::vector<std::thread> clients;
        std::vector<int> ok(static_cast<std::size_t>(count), 0);
        for (int k = 0; k < count; ++k)
            clients.emplace_back([&, k] { ok[static_cast<std::size_t>(k)] = List(uris(k), k); });
        for (std::thread& client : clients)
            client.join();
        return std::all_of(ok.begin(), ok.end(), [](int done) { return done != 0; });
    }
    const std::string& Uri(int server) const { return m_uris.at(static_cast<std::size_t>(server)); }

private:
    bool List(const std::string& uris, int client) const
    {
        std::vector<std::string> argv = {"/usr/bin/env", "VEILLARD_ANNUAIRE=" + uris,
                                         "VEILLARD_ANNUAIRE_SECRET=" + m_secret.string(),
                                         (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "nlist").string()};
        for (const std::string& arg : NlistCommand("").args)
            argv.push_back(arg);
        const fs::path out = m_dir.Path() / ("list" + std::to_string(client) + ".txt");
        fs::remove(out);
        if (RunProgram(argv, out) != 0)
            return false;
        const std::string text = ReadBytes(out);
        const std::string count =
            std::to_string(m_users - (m_users + 2) / 3) + " utilisateur(s) trouv\x82(s).";
        return text.find(count) != std::string::npos;
    }

    TempDir m_dir;
    int m_users;
    ReplicatedSlapd m_pair;
    fs::path m_secret;
    std::vector<std::string> m_uris;
};

const Servers& TheServers()
{
    static const Servers servers;
    return servers;
}

// Time for state.range(0) whole listings at once, as many workstations
// pressing "Mise à jour"; the rate is listings a second.
void BM_NlistAtOnceOneServer(benchmark::State& state)
{
    const Servers& servers = TheServers();
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!servers.ListAtOnce(clients, [&](int) { return servers.Uri(0); }))
            state.SkipWithError("a listing failed");
    state.counters["listings"] = benchmark::Counter(
        static_cast<double>(state.iterations() * clients), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NlistAtOnceOneServer)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_NlistAtOnceTwoServersRoundRobin(benchmark::State& state)
{
    const Servers& servers = TheServers();
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!servers.ListAtOnce(clients, [&](int k) {
                return servers.Uri(k % 2) + " " + servers.Uri((k + 1) % 2);
            }))
            state.SkipWithError("a listing failed");
    state.counters["listings"] = benchmark::Counter(
        static_cast<double>(state.iterations() * clients), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NlistAtOnceTwoServersRoundRobin)
    ->Arg(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
