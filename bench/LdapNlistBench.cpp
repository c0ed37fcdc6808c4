// nlist over an LDAP directory against nlist over the network folder, for the
// same 50,000 users (two in three logged in), listed whole with /a /s as the
// program lists the organisation. Aim: the directory at most twice the folder.
// The server is a private slapd on a local socket, read by an ordinary user,
// so pages of 500 entries come through the server's size limit.
#include "Commands.h"
#include "PrivateSlapd.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kUsers = 50000;
const char* const kContainers[] = {"420", "140", "241", "243", "410", "582", "999", "PROFESSEURS"};

class LargeDirectory
{
public:
    LargeDirectory()
    {
        std::string text = "[MONTVALOR]\n";
        for (const char* container : kContainers) {
            text += std::string("[") + container + ".MONTVALOR]\n";
            for (int i = 0; i < kUsers / 8; ++i) {
                text += std::string(container) + "-" + std::to_string(i) +
                        " | Pr\xC3\xA9nom | Nom" + std::to_string(i) + " | oui | " +
                        (i % 3 == 0 ? ""
                                    : "172.21." + std::to_string(i % 200) + "." +
                                          std::to_string(i % 250)) +
                        "\n";
            }
        }
        fs::create_directory(m_dir.Path() / "reseau");
        WriteBytes(m_dir.Path() / "reseau" / "reseau.txt", text);
        const fs::path ldif = m_dir.Path() / "reseau.ldif";
        RunProgram({"/bin/sh", "-c",
                    (fs::path(VEILLARD_SIM_BIN_DIR) / "veillard-ldif").string() + " " +
                        (m_dir.Path() / "reseau").string() + " > " + ldif.string()},
                   m_dir.Path() / "ldif.log");
        std::string users = ReadBytes(ldif);
        // One user may bind: an ordinary reader, under the size limit.
        users +=
            "dn: cn=lecteur,o=MONTVALOR\nobjectClass: inetOrgPerson\ncn: lecteur\nsn: Lecteur\n"
            "userPassword: lecture\n\n";
        m_slapd = std::make_unique<PrivateSlapd>(users);
        m_secret = m_slapd->Secret("cn=lecteur,o=MONTVALOR", "lecture");
    }

    // Runs nlist for the whole organisation; false when it failed.
    bool List(bool ldap) const
    {
        ::setenv("VEILLARD_NETWORK", (m_dir.Path() / "reseau").c_str(), 1);
        if (ldap) {
            ::setenv("VEILLARD_ANNUAIRE", m_slapd->Uri().c_str(), 1);
            ::setenv("VEILLARD_ANNUAIRE_SECRET", m_secret.c_str(), 1);
        } else {
            ::unsetenv("VEILLARD_ANNUAIRE");
        }
        std::vector<std::string> argv = {(fs::path(VEILLARD_SIM_BIN_DIR) / "nlist").string()};
        for (const std::string& arg : NlistCommand("").args)
            argv.push_back(arg);
        const fs::path out = m_dir.Path() / "list.txt";
        fs::remove(out);
        const bool ok = RunProgram(argv, out) == 0;
        ::unsetenv("VEILLARD_ANNUAIRE");
        return ok && fs::file_size(out) > 1000000;
    }

private:
    TempDir m_dir;
    std::unique_ptr<PrivateSlapd> m_slapd;
    fs::path m_secret;
};

LargeDirectory& Directory()
{
    static LargeDirectory directory;
    return directory;
}

void BM_NlistFolder50000(benchmark::State& state)
{
    const LargeDirectory& directory = Directory();
    for (auto _ : state)
        if (!directory.List(false))
            state.SkipWithError("nlist over the folder failed");
}
BENCHMARK(BM_NlistFolder50000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NlistLdap50000(benchmark::State& state)
{
    const LargeDirectory& directory = Directory();
    for (auto _ : state)
        if (!directory.List(true))
            state.SkipWithError("nlist over LDAP failed");
}
BENCHMARK(BM_NlistLdap50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
