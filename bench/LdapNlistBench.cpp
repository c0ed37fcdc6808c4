// nlist for the whole organisation (/a /s, as the program lists it) on
// networks of 50,000 and 200,000 users, two in three logged in, against its
// floor: over the network folder, cat copying the same report into a file
// of the same folder; over an LDAP directory, ldapsearch reading the same
// entries and attributes in pages into a file. The LDAP server is a private
// slapd on a local socket, read by an ordinary user, so pages of 500 entries
// come through the server's size limit. peak_MB is nlist's peak resident size.
#include "Floor.h"
#include "PrivateSlapd.h"
#include "TempDir.h"
#include "netware/Commands.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

const char* const kContainers[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};
const char* const kReader = "cn=lecteur,o=MONTVALOR";
const char* const kReaderPassword = "lecture";

std::string NetworkText(int users)
{
    std::string text = "[MONTVALOR]\n";
    for (const char* container : kContainers) {
        text += std::string("[") + container + ".MONTVALOR]\n";
        for (int i = 0; i < users / 8; ++i) {
            text +=
                std::string(container) + "-" + std::to_string(i) + " | Pr\xC3\xA9nom | Nom" +
                std::to_string(i) + " | oui | " +
                (i % 3 == 0 ? ""
                            : "172.21." + std::to_string(i % 200) + "." + std::to_string(i % 250)) +
                "\n";
        }
    }
    return text;
}

std::vector<std::string> NlistArgv()
{
    std::vector<std::string> argv = {(fs::path(VEILLARD_UTILITIES_BIN_DIR) / "nlist").string()};
    for (const std::string& arg : NlistCommand("").args)
        argv.push_back(arg);
    return argv;
}

// A network folder, and the same network in a private slapd once asked for.
class LargeNetwork
{
public:
    explicit LargeNetwork(int users)
    {
        fs::create_directory(Folder());
        WriteBytes(Folder() / "reseau.txt", NetworkText(users));
    }

    fs::path Folder() const { return m_dir.Path() / "reseau"; }
    fs::path File(const char* name) const { return m_dir.Path() / name; }

    const PrivateSlapd& Slapd()
    {
        if (!m_slapd) {
            const fs::path ldif = File("reseau.ldif");
            RunProgram({"/bin/sh", "-c",
                        (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "veillard-ldif").string() + " " +
                            Folder().string() + " > " + ldif.string()},
                       File("ldif.log"));
            // One user may bind: an ordinary reader, under the size limit.
            const std::string users =
                ReadBytes(ldif) + "dn: " + kReader +
                "\nobjectClass: inetOrgPerson\ncn: lecteur\nsn: Lecteur\nuserPassword: " +
                kReaderPassword + "\n\n";
            m_slapd = std::make_unique<PrivateSlapd>(users);
            m_secret = m_slapd->Secret(kReader, kReaderPassword);
        }
        return *m_slapd;
    }
    const fs::path& Secret() const { return m_secret; }

private:
    TempDir m_dir;
    std::unique_ptr<PrivateSlapd> m_slapd;
    fs::path m_secret;
};

LargeNetwork& Network(int users)
{
    static std::map<int, std::unique_ptr<LargeNetwork>> networks;
    auto& network = networks[users];
    if (!network)
        network = std::make_unique<LargeNetwork>(users);
    return *network;
}

// Times nlist against `floorArgv`, both writing into files of the folder.
void NlistAgainstFloor(benchmark::State& state, const LargeNetwork& network,
                       const std::vector<std::string>& floorArgv)
{
    const fs::path report = network.File("list.txt");
    FloorTimes times;
    for (auto _ : state) {
        const ProgramRun run = RunMeasured(NlistArgv(), report);
        const ProgramRun floor = RunMeasured(floorArgv, network.File("floor.txt"));
        if (!run.ok || !floor.ok || fs::file_size(report) < 1000000) {
            state.SkipWithError("nlist or its floor failed");
            break;
        }
        times.Add(state, run.seconds, floor.seconds);
    }
    times.Report(state);
    state.counters["peak_MB"] = PeakMegabytes(NlistArgv(), report);
    state.counters["report_MB"] = static_cast<double>(fs::file_size(report)) / 1e6;
}

void BM_NlistFolder(benchmark::State& state)
{
    const LargeNetwork& network = Network(static_cast<int>(state.range(0)));
    ::setenv("VEILLARD_NETWORK", network.Folder().c_str(), 1);
    ::unsetenv("VEILLARD_ANNUAIRE");
    // The floor copies the report nlist wrote before.
    if (!RunMeasured(NlistArgv(), network.File("report.txt")).ok) {
        state.SkipWithError("nlist over the folder failed");
        return;
    }
    NlistAgainstFloor(state, network, {"/bin/cat", network.File("report.txt").string()});
}
BENCHMARK(BM_NlistFolder)->Arg(50000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NlistLdap(benchmark::State& state)
{
    LargeNetwork& network = Network(static_cast<int>(state.range(0)));
    const PrivateSlapd& slapd = network.Slapd();
    ::setenv("VEILLARD_NETWORK", network.Folder().c_str(), 1);
    ::setenv("VEILLARD_ANNUAIRE", slapd.Uri().c_str(), 1);
    ::setenv("VEILLARD_ANNUAIRE_SECRET", network.Secret().c_str(), 1);
    // The users logged in, with the attributes nlist reads.
    NlistAgainstFloor(state, network,
                      {"/usr/bin/ldapsearch", "-x", "-H", slapd.Uri(), "-D", kReader, "-w",
                       kReaderPassword, "-b", PrivateSlapd::kSuffix, "-E", "pr=500/noprompt",
                       "-LLL", "(&(objectClass=inetOrgPerson)(veillardConnexion=*))", "sn",
                       "givenName", "veillardConnexion", "veillardReception"});
    ::unsetenv("VEILLARD_ANNUAIRE");
}
BENCHMARK(BM_NlistLdap)
    ->Arg(50000)
    ->Arg(200000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
