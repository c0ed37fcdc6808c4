// The listing report against bytes written down once and checked by hand, so
// that a wrong offset cannot move the stand-in and the parser together: a
// site's own nlist prints these bytes.
#include "ScopedEnv.h"
#include "TempDir.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "netware/ReportParser.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(VEILLARD_TEST_FIXTURES_DIR);

struct Row
{
    std::string matricule, nom, prenom, node, contexte;
    int image;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << r.matricule << '|' << r.nom << '|' << r.prenom << '|' << r.node << '|'
               << r.contexte << '|' << r.image;
}

// One row per address, names in Windows-1252, the logon marked by icon 3.
const std::vector<Row> kExpected = {
    {"4200001", "C\xF4t\xE9", "\xC9lodie", "172.21.1.236", ".420.MONTVALOR", 2},
    {"4200002", "Lachance", "", "172.19.11.22", ".420.MONTVALOR", 2},
    {"4200003", "Cyr", "R\xE9jean", "172.19.11.34", ".420.MONTVALOR", 2},
    {"4200003", "Cyr", "R\xE9jean", "20523712:50047C4522", ".420.MONTVALOR", 2},
    {"4200004", "Gagn\xE9", "Zo\xE9", "13:5003447C4044", ".420.MONTVALOR", 2},
    {"prof01", "Professeur", "Demo", "172.21.1.230", ".PROFESSEURS.MONTVALOR", 3},
};

TEST(LiteralReportTest, ListingReadsTheWrittenDownReport)
{
    const std::string report = ReadBytes(kFixtures / "rapport-montvalor.txt");
    std::vector<Row> rows;
    for (const CUser& u : ParseReport(FromTextMode(report), ".MONTVALOR", "prof01"))
        rows.push_back({u.m_strMatricule, u.m_strNom, u.m_strPrenom, u.m_strNode, u.m_strContexte,
                        u.m_nImage});
    EXPECT_EQ(rows, kExpected);
}

TEST(LiteralReportTest, StandInPrintsTheWrittenDownReport)
{
    const TempDir work;
    fs::copy(kFixtures / "reseau", work.Path() / "reseau");
    const ScopedEnv network("VEILLARD_NETWORK", (work.Path() / "reseau").string());
    const ScopedEnv publicDir("VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR);
    CommandRunner runner{fs::path()};
    ASSERT_EQ(runner.Run(NlistCommand("")), RunOutcome::Ran);
    EXPECT_EQ(ReadBytes("list.txt"), ReadBytes(kFixtures / "rapport-montvalor.txt"));
}

} // namespace
