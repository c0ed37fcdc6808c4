/*
 * Feeds ParseReport report text built from the ReportLines helpers, together with a starting
 * context and the current login, then compares the CUser rows it returns. Each case pins one
 * parser rule: how addresses are joined and repeated, which lines end a user, how a context header
 * changes later users, which fields are converted, and what a report cut short gives. Rows,
 * operator== and PrintTo reduce each CUser to the checked fields so that gtest can compare and
 * print them.
 */
#include "netware/ReportParser.h"
#include "ReportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace listtxt;

namespace {

// Compared case-sensitively with the matricule. "jdoe" gets image 3, while "JDOE" keeps the
// default 2.
const std::string kLogin = "jdoe";
// Context of every user before any Context header. A header's value gets a leading dot, so
// "241..." becomes ".241...".
const std::string kStart = ".420.MONTVALOR";

struct Row
{
    std::string matricule, nom, prenom, node, contexte;
    // 2 is the image of any user other than the login. Only OwnLoginExactGetsIcon3 lists 3.
    int image = 2;
};

struct Case
{
    const char* name;
    std::string report;
    std::vector<Row> rows;
};

// Copies only the six fields the cases check, keeping the order of the parser's output so that the
// vector comparison also checks row order and count.
std::vector<Row> Rows(const std::vector<CUser>& users)
{
    std::vector<Row> rows;
    for (const CUser& u : users)
        rows.push_back({u.m_strMatricule, u.m_strNom, u.m_strPrenom, u.m_strNode, u.m_strContexte,
                        u.m_nImage});
    return rows;
}

// Declared in the same namespace as Row, so EXPECT_EQ on vectors of Row finds this comparison.
bool operator==(const Row& a, const Row& b)
{
    return a.matricule == b.matricule && a.nom == b.nom && a.prenom == b.prenom &&
           a.node == b.node && a.contexte == b.contexte && a.image == b.image;
}

// Lets gtest print a failing row as readable fields instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << r.matricule << "|" << r.nom << "|" << r.prenom << "|" << r.node << "|"
        << r.contexte << "|" << r.image << "}";
}

const std::string kLongName = "Montmorency-Laval de la Villeneuve-Saint-Georges";

// A user gives one row per address, so SeveralIpxAddresses gives two, and a user with no usable
// address gives none. Markers are found anywhere in a line, but values are read at a fixed offset
// from the line start. In MarkersFoundAnywhereInLine, the two leading blanks move "Utilisateur:"
// right, so offset 13 lands on its colon and yields ": rindent". A label line shorter than its
// offset gives an empty value.
const std::vector<Case> kCases = {
    {"Empty", "", {}},
    {"ErrorTextOnly", "Le contexte n'existe pas.\n", {}},
    {"IpxAddressJoinsNetworkAndNode",
     User("amartin") + Nom("Martin") + Prenom("Anne") + Adresse() + Reseau("20523712") +
         Noeud("50047C44B6") + Blank(),
     {{"amartin", "Martin", "Anne", "20523712:50047C44B6", kStart}}},
    {"NoGivenName",
     User("bleduc") + Nom("Leduc") + Adresse() + Ip("172.21.1.10") + Blank(),
     {{"bleduc", "Leduc", "", "172.21.1.10", kStart}}},
    {"OwnLoginExactGetsIcon3",
     User("jdoe") + Nom("Doe") + Prenom("John") + Adresse() + Ip("172.21.1.1") + Blank() +
         User("JDOE") + Nom("Doe") + Prenom("Jim") + Adresse() + Ip("172.21.1.2") + Blank(),
     {{"jdoe", "Doe", "John", "172.21.1.1", kStart, 3},
      {"JDOE", "Doe", "Jim", "172.21.1.2", kStart, 2}}},
    {"EmptyAddressNotListed",
     User("cvide") + Nom("Vide") + Prenom("C") + Adresse() + Ip("") + Blank(),
     {}},
    // The line after an IP line is not read as an address; an address line
    // there ends the user's addresses.
    {"LineAfterIpSkipped",
     User("dmulti") + Nom("Multi") + Prenom("D") + Adresse() + Ip("10.0.0.1") + Ip("10.0.0.2") +
         Blank() + Ip("10.0.0.3") + Blank(),
     {{"dmulti", "Multi", "D", "10.0.0.1", kStart}}},
    {"SeveralIpAddresses",
     User("dmulti") + Nom("Multi") + Prenom("D") + Adresse() + Ip("10.0.0.1") + Blank() +
         Ip("10.0.0.3") + Blank(),
     {{"dmulti", "Multi", "D", "10.0.0.1", kStart}, {"dmulti", "Multi", "D", "10.0.0.3", kStart}}},
    {"SeveralIpxAddresses",
     User("emulti") + Nom("Multi") + Adresse() + Reseau("13") + Noeud("A1") + Reseau("14") +
         Noeud("B2") + Blank(),
     {{"emulti", "Multi", "", "13:A1", kStart}, {"emulti", "Multi", "", "14:B2", kStart}}},
    {"NamesFollowedByAddressLineGiveNoRow",
     User("fnon") + Nom("Non") + Prenom("F") + Ip("10.0.0.9") + Blank() + User("gnext") +
         Nom("Next") + Adresse() + Ip("10.0.0.8") + Blank(),
     {{"gnext", "Next", "", "10.0.0.8", kStart}}},
    {"NamesFollowedByUserGiveNoRow",
     User("hnon") + Nom("Non") + Prenom("H") + User("inext") + Nom("Next") + Adresse() +
         Ip("10.0.0.7") + Blank(),
     {{"inext", "Next", "", "10.0.0.7", kStart}}},
    {"ContextHeaderChangesFollowingUsers",
     User("jun") + Nom("Un") + Adresse() + Ip("10.0.1.1") + Blank() + Context("241.MONTVALOR") +
         User("kdeux") + Nom("Deux") + Adresse() + Ip("10.0.1.2") + Blank(),
     {{"jun", "Un", "", "10.0.1.1", kStart}, {"kdeux", "Deux", "", "10.0.1.2", ".241.MONTVALOR"}}},
    {"UserWithoutAddressThenNextUser",
     User("lsans") + Nom("Sans") + Prenom("L") + Adresse() + User("mavec") + Nom("Avec") +
         Adresse() + Ip("10.0.2.1") + Blank(),
     {{"mavec", "Avec", "", "10.0.2.1", kStart}}},
    // Long lines stay whole: no 39-character reads, no 19-character address.
    {"LongTeachersContext",
     Context("PROFESSEURS.MONTVALOR") + User("nprof") + Nom("Prof") + Adresse() +
         Ip("172.21.1.99") + Blank(),
     {{"nprof", "Prof", "", "172.21.1.99", ".PROFESSEURS.MONTVALOR"}}},
    {"LongNames",
     User("olong") + Nom(kLongName) + Prenom("Marie-" + kLongName) + Adresse() + Ip("172.21.1.98") +
         Blank(),
     {{"olong", kLongName, "Marie-" + kLongName, "172.21.1.98", kStart}}},
    {"LongIpxAddress",
     User("pipx") + Nom("Ipx") + Adresse() + Reseau("0020523712") + Noeud("0050047C44B6AB") +
         Blank(),
     {{"pipx", "Ipx", "", "0020523712:0050047C44B6AB", kStart}}},
    // Names become Windows-1252; matricule, context and address keep their bytes.
    {"NamesConvertedOtherFieldsKept",
     Context("D\x82PT.MONTVALOR") + User("h\x82l\x8Ane") +
         Nom("Fr\x82"
             "chette") +
         Prenom("H\x82l\x8Ane") + Adresse() + Ip("172.21.1.7") + Blank(),
     {{"h\x82l\x8Ane",
       "Fr\xE9"
       "chette",
       "H\xE9l\xE8ne", "172.21.1.7", ".D\x82PT.MONTVALOR"}}},
    {"ValuesPastLineEndAreEmpty",
     User("qcourt") + "Nom de famille:\n" + "Pr\x82nom:\n" + Adresse() + Ip("10.0.3.1") + Blank(),
     {{"qcourt", "", "", "10.0.3.1", kStart}}},
    {"ShortUserLineGivesEmptyMatricule",
     std::string("Utilisateur:\n") + Nom("Court") + Adresse() + Ip("10.0.3.2") + Blank(),
     {{"", "Court", "", "10.0.3.2", kStart}}},
    {"MarkersFoundAnywhereInLine",
     "  " + User("rindent") + Nom("Indent") + Adresse() + "xxIP:" + std::string(9, ' ') +
         "10.0.3.3\n" + Blank(),
     {{": rindent", "Indent", "", "10.0.3.3", kStart}}},
    // The last IP line counts when it ends with a line feed, as the file then
    // ends only at the next read.
    {"LastIpLineWithLineFeed",
     User("slast") + Nom("Last") + Adresse() + Ip("10.0.4.1"),
     {{"slast", "Last", "", "10.0.4.1", kStart}}},
    {"EndsInsideUserNames", User("tcut") + Nom("Cut") + Prenom("T"), {}},
    {"EndsInsideAddressLines", User("ucut") + Nom("Cut") + Adresse() + Blank(), {}},
    {"EndsInsideNetworkLine", User("vcut") + Nom("Cut") + Adresse() + Reseau("20523712"), {}},
    {"EndsInCutLine", User("wcut") + Nom("Cut") + Adresse() + Ip("10.0.4.2").substr(0, 18), {}},
    {"CompleteUserBeforeCutUser",
     User("xok") + Nom("Ok") + Adresse() + Ip("10.0.4.3") + Blank() + User("ycut") + Nom("Cut"),
     {{"xok", "Ok", "", "10.0.4.3", kStart}}},
};

// Holds no state of its own; each Case runs as a separate test named by its name field.
class ReportParserTest : public testing::TestWithParam<Case>
{
};

TEST_P(ReportParserTest, Rows)
{
    // Every case uses the same starting context and login. Cases ending inside a user expect that
    // user to be dropped, while CompleteUserBeforeCutUser keeps the user finished before the cut.
    EXPECT_EQ(Rows(ParseReport(GetParam().report, kStart, kLogin)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportParserTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) {
                             // Case names must be unique and made only of letters and digits,
                             // because gtest uses them as test names.
                             return std::string(p.param.name);
                         });

} // namespace
