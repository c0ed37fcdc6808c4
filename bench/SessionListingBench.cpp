// nlist over an LDAP directory whose 50,000 users hold stamped connections
// (two in three logged in, each connection with the time its session last
// said it was live), against a plain paged ldapsearch of the same entries
// and attributes. Aim: nlist at most 1.25 times ldapsearch. The ratios are
// counters of BM_SessionsNlistLdap50000: "nlist/ldapsearch", and
// "stamped/unstamped", nlist over the same directory with connections
// without a time, so that the cost of the stamps shows on its own.
#include "PrivateSlapd.h"
#include "TempDir.h"
#include "netware/Commands.h"
#include "netware/ConnectionStamp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kUsers = 50000;
const char* const kContainers[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};

std::string Address(int i, bool stamped, std::time_t now)
{
    const std::string address = "172.21." + std::to_string(i % 200) + "." + std::to_string(i % 250);
    return stamped ? FormatConnection(address, now) : address;
}

std::string Entry(const std::string& dn, const std::string& body)
{
    return "dn: " + dn + "\n" + body + "\n";
}

class StampedDirectory
{
public:
    explicit StampedDirectory(bool stamped)
    {
        const std::time_t now = std::time(nullptr);
        std::string ldif = Entry("o=MONTVALOR", "objectClass: organization\no: MONTVALOR\n");
        for (const char* container : kContainers) {
            const std::string ou = std::string("ou=") + container + ",o=MONTVALOR";
            ldif +=
                Entry(ou, std::string("objectClass: organizationalUnit\nou: ") + container + "\n");
            for (int i = 0; i < kUsers / 8; ++i) {
                const std::string cn = std::string(container) + "-" + std::to_string(i);
                std::string body = "objectClass: inetOrgPerson\nobjectClass: veillardUtilisateur\n"
                                   "cn: " +
                                   cn + "\nsn: Nom" + std::to_string(i) + "\ngivenName: Prenom\n";
                if (i % 3 != 0)
                    body += "veillardConnexion: " + Address(i, stamped, now) + "\n";
                ldif += Entry("cn=" + cn + "," + ou, body);
            }
        }
        // One user may bind: an ordinary reader, under the size limit.
        ldif += Entry("cn=lecteur,o=MONTVALOR",
                      "objectClass: inetOrgPerson\ncn: lecteur\nsn: Lecteur\nuserPassword: "
                      "lecture\n");
        m_slapd = std::make_unique<PrivateSlapd>(ldif);
        m_secret = m_slapd->Secret("cn=lecteur,o=MONTVALOR", "lecture");
    }

    bool Nlist() const
    {
        ::setenv("VEILLARD_ANNUAIRE", m_slapd->Uri().c_str(), 1);
        ::setenv("VEILLARD_ANNUAIRE_SECRET", m_secret.c_str(), 1);
        // Every stamp stays live for the whole run.
        ::setenv(kConnectionLimitVariable, "86400", 1);
        std::vector<std::string> argv = {(fs::path(VEILLARD_UTILITIES_BIN_DIR) / "nlist").string()};
        for (const std::string& arg : NlistCommand("").args)
            argv.push_back(arg);
        return Run(argv, kUsers / 2);
    }

    bool Ldapsearch() const
    {
        return Run({"/usr/bin/ldapsearch", "-LLL", "-x", "-H", m_slapd->Uri(), "-D",
                    "cn=lecteur,o=MONTVALOR", "-w", "lecture", "-b", "o=MONTVALOR", "-E",
                    "pr=500/noprompt", "(&(objectClass=inetOrgPerson)(veillardConnexion=*))", "sn",
                    "givenName", "veillardConnexion", "veillardReception"},
                   kUsers / 2);
    }

private:
    // Runs `argv` into a file; false when it failed or wrote too little.
    bool Run(const std::vector<std::string>& argv, std::uintmax_t atLeast) const
    {
        const fs::path out = m_dir.Path() / "out.txt";
        fs::remove(out);
        return RunProgram(argv, out) == 0 && fs::file_size(out) > atLeast;
    }

    TempDir m_dir;
    std::unique_ptr<PrivateSlapd> m_slapd;
    fs::path m_secret;
};

StampedDirectory& Directory(bool stamped)
{
    static StampedDirectory withTimes(true);
    static StampedDirectory withoutTimes(false);
    return stamped ? withTimes : withoutTimes;
}

double Seconds(const std::function<bool()>& run, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs both, one after the other, so that the ratio compares
// runs made under the same load.
void BM_SessionsNlistLdap50000(benchmark::State& state)
{
    const StampedDirectory& stamped = Directory(true);
    const StampedDirectory& unstamped = Directory(false);
    double nlist = 0;
    double ldapsearch = 0;
    double plain = 0;
    for (auto _ : state) {
        bool ok = true;
        state.PauseTiming();
        ldapsearch += Seconds([&] { return stamped.Ldapsearch(); }, ok);
        plain += Seconds([&] { return unstamped.Nlist(); }, ok);
        state.ResumeTiming();
        nlist += Seconds([&] { return stamped.Nlist(); }, ok);
        if (!ok)
            state.SkipWithError("nlist or ldapsearch failed");
    }
    state.counters["nlist/ldapsearch"] = ldapsearch > 0 ? nlist / ldapsearch : 0;
    state.counters["stamped/unstamped"] = plain > 0 ? nlist / plain : 0;
}
BENCHMARK(BM_SessionsNlistLdap50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
