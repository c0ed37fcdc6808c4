// The stand-in utilities, run as the program runs them, over small networks.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "directory/DirectoryText.h"
#include "directory/Network.h"
#include "model/Text.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "netware/ConnectionStamp.h"
#include "netware/Reception.h"
#include "netware/ReportParser.h"
#include "netware/TextFile.h"
#include "netware/WorkingFileLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace fs = std::filesystem;

namespace {

// The label that opens each container header in a report; SubtreeReportHasAHeaderPerContainer
// looks for it between CR LF line ends.
const std::string kHeader = "Contexte actuel : ";
// A report for a container with no users never holds this label.
const std::string kUser = "Utilisateur:";
const std::string kPrenom = "Pr\x82nom:";
const std::string kReseau = "R\x82seau:";
const std::string kSent = "\x82t\x82 envoy\x82"; // as SEND prints it, code page 850

// One row for each address of a listed user, so a user with three addresses gives three rows. The
// defaulted == lets EXPECT_EQ compare vectors of rows.
struct Row
{
    std::string matricule, nom, prenom, context, address;
    bool operator==(const Row&) const = default;
};

// Lets gtest print rows when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << r.matricule << '|' << r.nom << '|' << r.prenom << '|' << r.context << '|'
               << r.address;
}

// The rows the program's listing makes of a report: one per address.
std::vector<Row> ReadReport(const std::string& bytes, const std::string& context)
{
    std::vector<Row> rows;
    // The report goes through FromTextMode before parsing, with an empty third argument. The
    // callback adds a row for every CUser the parser reports.
    ParseReport(FromTextMode(bytes), context, "", [&rows](const CUser& user) {
        rows.push_back({user.m_strMatricule, user.m_strNom, user.m_strPrenom, user.m_strContexte,
                        user.m_strNode});
    });
    return rows;
}

// The last piece of an answer as the send handler reads it.
std::string LastLine(const std::string& bytes)
{
    const auto pieces = ReadPieces(FromTextMode(bytes), 253);
    // An answer with no pieces gives an empty string.
    return pieces.empty() ? std::string() : pieces.back();
}

// Columns are matricule, first name, last name, oui or non for accepting messages, and addresses
// separated by spaces. The network has a user with no first name, one with three addresses, one
// who refuses, one with no address, and an empty 999 container.
const char* const kNetwork = R"(# petit réseau d'essai
[MONTVALOR]
[420.MONTVALOR]
ipuser   | Élodie | Côté     | oui | 172.21.1.236
noprenom |        | Lachance | oui | 172.19.11.22
multi    | Réjean | Cyr      | oui | 172.19.11.34 20523712:50047C4522 172.21.2.41
ipx      | Zoé    | Gagné    | non | 13:5003447C4044
absent   | Marc   | Roy      | oui |
[PROFESSEURS.MONTVALOR]
prof01   | Demo   | Professeur | oui | 172.21.1.230
[999.MONTVALOR]
)";

// "absent" is missing because it has no address. "multi" gives three rows, one for each address,
// in file order. "ipx" is listed even though it refuses messages. Names appear in single-byte
// form.
const std::vector<Row> k420 = {
    {"ipuser", "C\xF4t\xE9", "\xC9lodie", ".420.MONTVALOR", "172.21.1.236"},
    {"noprenom", "Lachance", "", ".420.MONTVALOR", "172.19.11.22"},
    {"multi", "Cyr", "R\xE9jean", ".420.MONTVALOR", "172.19.11.34"},
    {"multi", "Cyr", "R\xE9jean", ".420.MONTVALOR", "20523712:50047C4522"},
    {"multi", "Cyr", "R\xE9jean", ".420.MONTVALOR", "172.21.2.41"},
    {"ipx", "Gagn\xE9", "Zo\xE9", ".420.MONTVALOR", "13:5003447C4044"},
};

class StandInTest : public ::testing::Test
{
protected:
    StandInTest()
    {
        // The network file is rewritten for each test, so a test that edits it cannot affect the
        // next.
        fs::create_directory(m_net);
        WriteBytes(m_net / Network::kDirectoryFile, kNetwork);
    }

    std::string Mailbox(const std::string& name) const
    {
        return ReadBytes(m_net / "boites" / name);
    }

    TempDir m_work;
    const fs::path m_net = m_work.Path() / "net";
    ScopedEnv m_network{"VEILLARD_NETWORK", m_net.string()};
    ScopedEnv m_public{"VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR};
    ScopedEnv m_user{"USERNAME", "prof01"};
    ScopedEnv m_cn{"CN", "PROFESSEURS.MONTVALOR"};
    CommandRunner m_runner{fs::path()};
};

TEST_F(StandInTest, ReportCarriesEachKindOfUserWhereTheListingReadsIt)
{
    // An upper-cased copy of the listing command must give the same rows, so the context is
    // matched whatever its case.
    Command shouted = NlistCommand(".420.MONTVALOR");
    for (std::string& arg : shouted.args)
        for (char& c : arg)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Command& command : {NlistCommand(".420.MONTVALOR"), shouted}) {
        m_runner.Run(command);
        EXPECT_EQ(ReadReport(ReadBytes("list.txt"), ".420.MONTVALOR"), k420);
    }
}

TEST_F(StandInTest, SubtreeReportHasAHeaderPerContainer)
{
    // An empty context lists the whole tree. The 420 rows come first, then prof01; the MONTVALOR
    // and 999 containers add no rows.
    m_runner.Run(NlistCommand(""));
    const std::string report = ReadBytes("list.txt");
    const auto rows = ReadReport(report, "");
    ASSERT_EQ(rows.size(), k420.size() + 1);
    EXPECT_TRUE(std::equal(k420.begin(), k420.end(), rows.begin()));
    EXPECT_EQ(rows.back().matricule, "prof01");
    EXPECT_EQ(rows.back().address, "172.21.1.230");
    EXPECT_EQ(rows.back().context, ".PROFESSEURS.MONTVALOR");
    EXPECT_TRUE(Contains(report, "\r\n" + kHeader + "PROFESSEURS.MONTVALOR\r\n"));
}

TEST_F(StandInTest, MissingOrEmptyContainerListsNobody)
{
    // One container is missing from the file and the other exists with no users; both still give a
    // non-empty report.
    for (const char* context : {".NULLE.MONTVALOR", ".999.MONTVALOR"}) {
        m_runner.Run(NlistCommand(context));
        const std::string report = ReadBytes("list.txt");
        EXPECT_FALSE(report.empty());
        EXPECT_FALSE(Contains(report, kUser)) << context;
    }
}

// The file is read in passes over its blocks: a container whose header comes
// back later still lists its users together, in file order, and the last
// line counts without its line end.
TEST_F(StandInTest, ContainerHeaderThatComesBackKeepsItsUsersTogether)
{
    // Line ends are mixed between CR LF and LF, the repeated header is in lower case, and the last
    // user line has no line end.
    WriteBytes(m_net / Network::kDirectoryFile,
               "[MONTVALOR]\r\n[420.MONTVALOR]\r\na1 | A | Un | oui | 172.21.1.1\r\n"
               "[PROFESSEURS.MONTVALOR]\nprof01 | Demo | Professeur | oui | 172.21.1.230\n"
               "[420.montvalor]\na2 | B | Deux | oui | 172.21.1.2");
    m_runner.Run(NlistCommand(""));
    const auto rows = ReadReport(ReadBytes("list.txt"), "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Row{"a1", "Un", "A", ".420.MONTVALOR", "172.21.1.1"}));
    EXPECT_EQ(rows[1], (Row{"a2", "Deux", "B", ".420.MONTVALOR", "172.21.1.2"}));
    EXPECT_EQ(rows[2].matricule, "prof01");
    // Sending to "A2" in upper case still reaches a2.
    m_runner.Run(SendCommand("Bonjour", "A2", ".420.MONTVALOR"));
    EXPECT_TRUE(Contains(LastLine(ReadBytes("log.txt")), kSent));
}

TEST_F(StandInTest, DeliversOnlyToLoggedInUsersWhoAcceptMessages)
{
    // The message holds a quote, a percent sign and a line feed, to check they pass through the
    // command line and into the mailbox.
    const std::string message = "Salut \xE0 toi : 100% \"ok\"\n2e ligne";
    const struct
    {
        const char* matricule;
        const char* context;
        bool delivered;
    } cases[] = {
        {"ipuser", ".420.MONTVALOR", true},    {"IPUSER", ".420.montvalor", true},
        {"ipx", ".420.MONTVALOR", false},      // refuses messages
        {"absent", ".420.MONTVALOR", false},   // not logged in
        {"personne", ".420.MONTVALOR", false}, // unknown
        {"ipuser", ".241.MONTVALOR", false},   // not in that container
    };
    int delivered = 0;
    for (const auto& c : cases) {
        m_runner.Run(SendCommand(message, c.matricule, c.context));
        const std::string last = LastLine(ReadBytes("log.txt"));
        EXPECT_EQ(Contains(last, kSent), c.delivered) << c.matricule << c.context << ": " << last;
        // Every answer ends with a line feed, delivered or not.
        EXPECT_EQ(last.back(), '\n');
        // Only the two spellings of ipuser count here, so the box must hold two lines.
        delivered += c.delivered;
    }
    const std::string box = Mailbox("ipuser.420.montvalor.txt");
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), delivered);
    // The line feed in the message was stored as a space. The stored line follows " | prof01 | ",
    // is in UTF-8, and ends in CR LF.
    EXPECT_TRUE(Contains(box, " | prof01 | " +
                                  Cp1252ToUtf8("Salut \xE0 toi : 100% \"ok\" 2e ligne") + "\r\n"));
    // Only one mailbox file exists: refused, absent, unknown and wrongly placed users get no file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_net / "boites"), fs::directory_iterator()), 1);
}

TEST_F(StandInTest, ReceptionSwitchesTheLogonsOwnSetting)
{
    const ScopedEnv user("USERNAME", "ipuser");
    const ScopedEnv cn("CN", "420.MONTVALOR");
    // Each round switches the logon's own setting and then sends to that same user, and the
    // message must land only after an accepting switch.
    for (const bool accept : {false, true, false}) {
        m_runner.Run(ReceptionCommand(accept));
        const std::string answer = ReadBytes("log.txt");
        EXPECT_TRUE(std::any_of(answer.begin(), answer.end(), [](char c) { return c & 0x80; }))
            << answer;
        EXPECT_TRUE(answer.ends_with("\r\n"));
        m_runner.Run(SendCommand("test", "ipuser", ".420.MONTVALOR"));
        EXPECT_EQ(Contains(LastLine(ReadBytes("log.txt")), kSent), accept);
    }
    // Having rewritten the file, the last switch leaves ipuser at "non" with its column padding
    // kept, other lines unchanged, and CR LF line ends throughout.
    const std::string directory = ReadBytes(m_net / Network::kDirectoryFile);
    EXPECT_TRUE(Contains(directory, "# petit réseau d'essai\r\n"));
    EXPECT_TRUE(Contains(directory, "ipuser   | Élodie | Côté     | non | 172.21.1.236\r\n"));
    EXPECT_TRUE(Contains(directory, "multi    | Réjean | Cyr      | oui |"));
}

TEST_F(StandInTest, StateOptionTellsTheSettingAndChangesNothing)
{
    const struct
    {
        const char* user;
        std::optional<bool> setting;
    } cases[] = {{"ipuser", true}, {"ipx", false}, {"inconnu", std::nullopt}};
    for (const auto& c : cases) {
        const ScopedEnv user("USERNAME", c.user);
        const ScopedEnv cn("CN", "420.MONTVALOR");
        EXPECT_EQ(ReadReception(m_runner), c.setting) << c.user << ": " << ReadBytes("log.txt");
    }
    // The state query leaves the network file identical byte for byte.
    EXPECT_EQ(ReadBytes(m_net / Network::kDirectoryFile), kNetwork);
}

// A connection may carry the time its session last said it was live: past
// the limit it is neither listed nor sent to; without a time it always is.
TEST_F(StandInTest, ConnectionsPastTheLimitAreIgnored)
{
    const ScopedEnv limit(kConnectionLimitVariable, "60");
    // A stamp at the current time falls inside the limit.
    const std::string fresh = FormatConnection("172.21.1.5", std::time(nullptr));
    WriteBytes(m_net / Network::kDirectoryFile,
               "[MONTVALOR]\n[420.MONTVALOR]\n"
               "vieux  | A | Vieux  | oui | 172.21.1.4@20000101000000Z\n"
               "frais  | B | Frais  | oui | " +
                   fresh +
                   "\n"
                   "deux   | C | Deux   | oui | 172.21.1.6@20000101000000Z 172.21.1.7\n"
                   "futur  | D | Futur  | oui | 172.21.1.8@29991231235959Z\n"
                   "casse  | E | Casse  | oui | 172.21.1.9@hier\n");
    m_runner.Run(NlistCommand(".420.MONTVALOR"));
    // "vieux" has an old stamp and is dropped. "deux" keeps only its unstamped second address. The
    // far-off stamp on "futur" is kept. "casse" has a stamp that cannot be read and is dropped.
    const std::vector<Row> rows = {
        {"frais", "Frais", "B", ".420.MONTVALOR", "172.21.1.5"},
        {"deux", "Deux", "C", ".420.MONTVALOR", "172.21.1.7"},
        {"futur", "Futur", "D", ".420.MONTVALOR", "172.21.1.8"},
    };
    EXPECT_EQ(ReadReport(ReadBytes("list.txt"), ".420.MONTVALOR"), rows);
    for (const auto& [matricule, delivered] :
         {std::pair{"vieux", false}, std::pair{"frais", true}, std::pair{"deux", true}}) {
        m_runner.Run(SendCommand("salut", matricule, ".420.MONTVALOR"));
        const std::string last = LastLine(ReadBytes("log.txt"));
        EXPECT_EQ(Contains(last, kSent), delivered) << matricule << ": " << last;
        // Anyone not delivered gets the not-logged-in answer, not another refusal.
        EXPECT_EQ(Contains(last, "n'est pas connect\x82"), !delivered) << last;
    }
}

// `send` changes the folder under its lock: another holder past the limit
// gets one line and nothing changed; two switches at once both land.
TEST_F(StandInTest, ChangesTakeTheFoldersLockInTurn)
{
    const ScopedEnv cn("CN", "420.MONTVALOR");
    const std::string send = (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "send").string();
    const fs::path out = m_work.Path() / "out.txt";
    {
        const ScopedEnv user("USERNAME", "ipuser");
        // This process holds the folder's lock for the whole block, so both the switch and the
        // send below have to wait for it.
        const WorkingFileLock other((m_net / Network::kLockFile).string());
        ASSERT_TRUE(other.IsHeld());
        const ScopedEnv limit("VEILLARD_DELAI", "0,4"); // the wait that must give up
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{send, "/a=n"},
              std::vector<std::string>{send, "salut", "to", ".ipuser.420.MONTVALOR"}}) {
            fs::remove(out);
            // The switch and the send both give up with exit status 1.
            EXPECT_EQ(RunProgram(args, out), 1);
            const std::string answer = ReadBytes(out);
            EXPECT_TRUE(answer.starts_with("Annuaire occup\x82 par un autre changement")) << answer;
            // The answer is exactly one line: its only CR LF is the last two bytes.
            EXPECT_EQ(answer.find("\r\n"), answer.size() - 2) << answer;
        }
    }
    // Neither attempt changed the network file or created the mailbox folder.
    EXPECT_EQ(ReadBytes(m_net / Network::kDirectoryFile), kNetwork);
    EXPECT_FALSE(fs::exists(m_net / "boites"));

    for (const bool accept : {false, true, false}) {
        std::vector<pid_t> switches;
        for (const char* matricule : {"ipuser", "multi"}) {
            const ScopedEnv user("USERNAME", matricule);
            // The child takes USERNAME as it is when started, and ScopedEnv restores the variable
            // once this iteration ends.
            switches.push_back(StartProgram({send, accept ? "/a" : "/a=n"}, out));
        }
        for (const pid_t pid : switches)
            EXPECT_EQ(WaitChild(pid, kProgramLimit), 0) << ReadBytes(out);
        // Reloading after both children exit shows both settings landed, so neither switch
        // overwrote the other's line.
        const auto network = Network::Load(m_net);
        ASSERT_TRUE(network) << network.Reason();
        for (const char* matricule : {"ipuser", "multi"})
            EXPECT_EQ(network->FindUser(matricule, "420.MONTVALOR")->accepts, accept) << matricule;
    }
}

// A line found under the lock but moved since by a hand edit is never
// rewritten in another user's place.
TEST_F(StandInTest, ReceptionOfALineThatMovedChangesNothing)
{
    const auto before = Network::Load(m_net);
    ASSERT_TRUE(before);
    // Keeps multi's record as it was read before the edit.
    const SimUser user = *before->FindUser("multi", "420.MONTVALOR");
    std::string edited = kNetwork;
    // Removing the ipuser line moves every later line, multi's among them.
    edited.erase(edited.find("ipuser"), edited.find("noprenom") - edited.find("ipuser"));
    WriteBytes(m_net / Network::kDirectoryFile, edited);
    auto after = Network::Load(m_net);
    ASSERT_TRUE(after);
    // The record taken before the edit no longer matches the file, so SetReception fails with a
    // reason and writes nothing.
    const Status set = after->SetReception(user, false);
    EXPECT_FALSE(set);
    EXPECT_TRUE(Contains(set.Reason(), "chang\xE9 entre-temps")) << set.Reason();
    EXPECT_EQ(ReadBytes(m_net / Network::kDirectoryFile), edited);
}

TEST_F(StandInTest, ReceptionOfAnUnknownLogonChangesNothing)
{
    const ScopedEnv user("USERNAME", "inconnu");
    m_runner.Run(ReceptionCommand(false));
    // The answer names the unknown logon.
    EXPECT_TRUE(Contains(ReadBytes("log.txt"), "inconnu"));
    EXPECT_EQ(ReadBytes(m_net / Network::kDirectoryFile), kNetwork);
}

TEST_F(StandInTest, DemoNetworkIsCopiedOnFirstUseAndTheShippedOneNeverChanges)
{
    const fs::path shipped = VEILLARD_DEMO_NETWORK_DIR;
    const std::string before = ReadBytes(shipped / Network::kDirectoryFile);
    // With VEILLARD_NETWORK unset, the utilities use a copy of the demo network under
    // XDG_STATE_HOME, at veillard/network.
    const ScopedEnv network("VEILLARD_NETWORK", nullptr);
    const ScopedEnv state("XDG_STATE_HOME", (m_work.Path() / "state").string());
    const fs::path copy = m_work.Path() / "state" / "veillard" / "network";

    m_runner.Run(SendCommand("Bonjour", "prof01", ".PROFESSEURS.MONTVALOR"));
    EXPECT_TRUE(Contains(LastLine(ReadBytes("log.txt")), kSent));
    EXPECT_TRUE(
        Contains(ReadBytes(copy / "boites" / "prof01.professeurs.montvalor.txt"), "Bonjour"));

    m_runner.Run(NlistCommand(""));
    const auto rows = ReadReport(ReadBytes("list.txt"), "");
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const Row& r) {
                               // prof01 is looked for with its demo address, which shows the
                               // listing read the demo copy and not m_net.
                               return r.matricule == "prof01" && r.address == "172.21.1.236";
                           }),
              rows.end());
    // The shipped file keeps its bytes and gains no mailbox folder.
    EXPECT_EQ(ReadBytes(shipped / Network::kDirectoryFile), before);
    EXPECT_FALSE(fs::exists(shipped / "boites"));
}

TEST_F(StandInTest, DemoNetworkHasEveryKindOfUser)
{
    // The demo directory file replaces the test network, so Network::Load and the listing both
    // read the demo data.
    fs::copy_file(fs::path(VEILLARD_DEMO_NETWORK_DIR) / Network::kDirectoryFile,
                  m_net / Network::kDirectoryFile, fs::copy_options::overwrite_existing);
    const auto network = Network::Load(m_net);
    ASSERT_TRUE(network);
    EXPECT_GE(network->Users().size(), 200u);
    EXPECT_EQ(network->Contexts(),
              (std::vector<std::string>{
                  "MONTVALOR", "420.MONTVALOR", "140.MONTVALOR", "241.MONTVALOR", "243.MONTVALOR",
                  "410.MONTVALOR", "582.MONTVALOR", "999.MONTVALOR", "PROFESSEURS.MONTVALOR"}));

    m_runner.Run(NlistCommand(""));
    const auto rows = ReadReport(ReadBytes("list.txt"), "");
    auto any = [&](auto test) { return std::any_of(rows.begin(), rows.end(), test); };
    EXPECT_GE(rows.size(), 100u);
    EXPECT_TRUE(any([](const Row& r) { return r.prenom.empty(); }));
    EXPECT_TRUE(any([](const Row& r) { return Contains(r.address, ":"); }));
    EXPECT_TRUE(any([](const Row& r) { return Contains(r.nom + r.prenom, "\xE9"); }));
    // Some matricule appears in more than one row, so the demo has a user with several addresses.
    EXPECT_TRUE(any([&](const Row& r) {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const Row& o) { return o.matricule == r.matricule; }) > 1;
    }));
    // At least one user refuses messages while still having an address.
    EXPECT_TRUE(std::any_of(network->Users().begin(), network->Users().end(),
                            [](const SimUser& u) { return !u.accepts && !u.addresses.empty(); }));
}

TEST(DirectoryTextTest, Cp1252SurvivesARoundTripThroughUtf8)
{
    std::string all;
    // NUL is left out of the byte string; every other byte value from 1 to 255 must convert and
    // come back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Utf8ToCp1252("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"), "\xE9t\xE9 \x80");
    EXPECT_EQ(Utf8ToCp1252("a\xC3 \xE2\x82 \xF0\x9F\x98\x80 \xFF"), "a? ?? ? ?");
}

} // namespace
