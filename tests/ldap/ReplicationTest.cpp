// Two servers replicating each other: what is written through one is read
// through the other, the utilities given both URIs work while either is
// down, and a server lost during a listing never leaves a cut report.
#include "PrivateSlapd.h"
#include "ReplicatedSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "netware/ConnectionStamp.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string k420 = "ou=420,o=MONTVALOR";
const std::string kProfs = "ou=PROFESSEURS,o=MONTVALOR";
const std::string kSent = "\x82t\x82 envoy\x82"; // code page 850

std::string UserLdif(const std::string& matricule, const std::string& container,
                     const std::string& address)
{
    return "dn: cn=" + matricule + "," + container +
           "\nobjectClass: inetOrgPerson\nobjectClass: veillardUtilisateur\ncn: " + matricule +
           "\nsn: Nom-" + matricule + "\ngivenName: Pr\xC3\xA9nom\nuserPassword: mdp-" + matricule +
           "\n" + (address.empty() ? "" : "veillardConnexion: " + address + "\n") + "\n";
}

// The organisation with prof01 and ab001 logged in, and `more` users of
// 420 logged in too.
std::string Ldif(int more = 0)
{
    std::string ldif = "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
                       "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n"
                       "dn: ou=PROFESSEURS,o=MONTVALOR\nobjectClass: organizationalUnit\n"
                       "ou: PROFESSEURS\n\n" +
                       UserLdif("prof01", kProfs, "172.21.1.230") +
                       UserLdif("ab001", k420, "172.21.1.236") + UserLdif("ab002", k420, "");
    for (int i = 0; i < more; ++i)
        ldif += UserLdif("e" + std::to_string(10000 + i), k420,
                         "172.21." + std::to_string(i / 250 % 250) + "." + std::to_string(i % 250));
    return ldif;
}

std::string Program(const char* name)
{
    return (fs::path(VEILLARD_UTILITIES_BIN_DIR) / name).string();
}

std::string SocketUri(const fs::path& path)
{
    std::string uri = "ldapi://";
    for (const char c : path.string())
        uri += c == '/' ? std::string("%2F") : std::string(1, c);
    return uri;
}

// Polls `done` for a bounded time.
bool WaitFor(const std::function<bool()>& done)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct Outcome
{
    int status = -1;
    std::string output;
};

// Runs a stand-in over `uris` as `matricule` with that user's password.
Outcome RunAs(const std::string& uris, const fs::path& secret, const std::string& matricule,
              const std::string& context, const std::string& program,
              const std::vector<std::string>& args)
{
    const ScopedEnv directory("VEILLARD_ANNUAIRE", uris);
    const ScopedEnv password("VEILLARD_ANNUAIRE_SECRET", secret.string());
    const ScopedEnv logon("USERNAME", matricule);
    const ScopedEnv pam("PAM_USER", matricule);
    const ScopedEnv cn("CN", context);
    std::vector<std::string> argv = {Program(program.c_str())};
    argv.insert(argv.end(), args.begin(), args.end());
    fs::remove("out.txt");
    Outcome outcome;
    outcome.status = RunProgram(argv, "out.txt");
    outcome.output = ReadBytes("out.txt");
    return outcome;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A whole report's last line: the count of users listed.
bool IsWholeReport(const Outcome& outcome, int users)
{
    return outcome.status == 0 &&
           Contains(outcome.output, std::to_string(users) + " utilisateur(s) trouv\x82(s).\r\n");
}

// The last line of a utility's output, without its CR LF.
std::string LastLine(const std::string& text)
{
    const std::string body = text.ends_with("\r\n") ? text.substr(0, text.size() - 2) : text;
    const auto start = body.rfind("\r\n");
    return start == std::string::npos ? body : body.substr(start + 2);
}

// A failed listing: a non-zero exit, no count line, and the French line
// last, whatever part of the report was written before it.
bool IsFailure(const Outcome& outcome)
{
    const std::string last = LastLine(outcome.output);
    return outcome.status != 0 && !Contains(outcome.output, "trouv\x82") &&
           (last.starts_with("L'annuaire ne r\x82pond plus : ") ||
            last.starts_with("Annuaire injoignable : "));
}

class ReplicationTest : public ::testing::Test
{
protected:
    fs::path Secret(const std::string& matricule, const std::string& container)
    {
        return m_pair.Server(0).Secret("cn=" + matricule + "," + container, "mdp-" + matricule);
    }
    Outcome Nlist(const std::string& uris)
    {
        return RunAs(uris, Secret("prof01", kProfs), "prof01", "PROFESSEURS.MONTVALOR", "nlist",
                     {"user", "show", "/a", "/s", "/co", ".MONTVALOR"});
    }
    Outcome Send(const std::string& uris, const std::string& text)
    {
        return RunAs(uris, Secret("prof01", kProfs), "prof01", "PROFESSEURS.MONTVALOR", "send",
                     {text, "to", ".ab001.420.MONTVALOR"});
    }
    // ab001's messages as server `index` holds them.
    std::vector<std::string> Messages(int index)
    {
        std::vector<std::string> texts;
        try {
            annuaire::Connection admin({m_pair.Server(index).Uri(), "", ""});
            for (const annuaire::Message& m : annuaire::ReadMessages(admin, "cn=ab001," + k420))
                texts.push_back(m.text);
        } catch (const annuaire::Error&) {
        }
        return texts;
    }
    // The time server `index` holds with ab002's connection `address`; 0
    // when none.
    std::time_t Stamp(int index, const std::string& address)
    {
        std::time_t seen = 0;
        try {
            annuaire::Connection admin({m_pair.Server(index).Uri(), "", ""});
            admin.Search("cn=ab002," + k420, annuaire::Scope::Base, "(objectClass=*)",
                         {annuaire::kConnexion}, [&](const annuaire::Entry& e) {
                             for (const std::string& value : e.Values(annuaire::kConnexion)) {
                                 const auto connection = ParseConnection(value);
                                 if (connection && connection->address == address)
                                     seen = connection->seen.value_or(0);
                             }
                         });
        } catch (const annuaire::Error&) {
        }
        return seen;
    }
    bool HasMessage(int index, const std::string& text)
    {
        const auto texts = Messages(index);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TempDir m_work;
    ReplicatedSlapd m_pair{Ldif()};
};

TEST_F(ReplicationTest, SessionsAndMessagesReplicateBothWays)
{
    const struct
    {
        int from;
        int to;
        std::string address;
        std::string text;
    } cases[] = {{0, 1, "172.21.4.17", "du premier"}, {1, 0, "172.21.4.18", "du second"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome opened = RunAs(m_pair.Server(c.from).Uri(), Secret("ab002", k420), "ab002",
                                     "420.MONTVALOR", "veillard-connexion", {"ouvrir", c.address});
        ASSERT_EQ(opened.status, 0) << opened.output;
        EXPECT_TRUE(
            WaitFor([&] { return Contains(Nlist(m_pair.Server(c.to).Uri()).output, c.address); }));

        const Outcome sent = Send(m_pair.Server(c.from).Uri(), c.text);
        ASSERT_TRUE(Contains(sent.output, kSent)) << sent.output;
        EXPECT_TRUE(WaitFor([&] { return HasMessage(c.to, c.text); }));
    }
}

TEST_F(ReplicationTest, ListingAndSendingGoThroughTheOtherWhileTheFirstIsDown)
{
    m_pair.Server(0).Kill();
    const annuaire::Connection reached({m_pair.Uris(), "", ""});
    EXPECT_EQ(reached.Uri(), m_pair.Server(1).Uri());

    EXPECT_TRUE(IsWholeReport(Nlist(m_pair.Uris()), 2));
    ASSERT_TRUE(Contains(Send(m_pair.Uris(), "pendant la panne").output, kSent));
    EXPECT_TRUE(HasMessage(1, "pendant la panne"));

    // Back, it catches up by itself, and serves again as the first.
    m_pair.Server(0).Start();
    EXPECT_TRUE(WaitFor([&] { return HasMessage(0, "pendant la panne"); }));
    EXPECT_TRUE(IsWholeReport(Nlist(m_pair.Uris()), 2));
    ASSERT_TRUE(Contains(Send(m_pair.Uris(), "apres le retour").output, kSent));
    EXPECT_TRUE(HasMessage(0, "apres le retour"));
    EXPECT_TRUE(WaitFor([&] { return HasMessage(1, "apres le retour"); }));
}

// A first server that takes connections but never answers (hung, or its
// machine switched off) is passed over after a few seconds, at login too.
TEST_F(ReplicationTest, AHungFirstServerIsPassedOver)
{
    ASSERT_EQ(::kill(m_pair.Server(0).Pid(), SIGSTOP), 0);
    struct Resume
    {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{m_pair.Server(0).Pid()};

    EXPECT_TRUE(IsWholeReport(Nlist(m_pair.Uris()), 2));
    const Outcome opened = RunAs(m_pair.Uris(), Secret("ab002", k420), "ab002", "420.MONTVALOR",
                                 "veillard-connexion", {"ouvrir", "172.21.4.19"});
    EXPECT_EQ(opened.status, 0) << opened.output;
    EXPECT_TRUE(Contains(Nlist(m_pair.Server(1).Uri()).output, "172.21.4.19"));
}

// A session kept live (veillard-connexion garder, given both servers) goes
// on being kept through the other when its server is killed.
TEST_F(ReplicationTest, AKeptSessionIsKeptThroughTheOtherServer)
{
    const ScopedEnv directory("VEILLARD_ANNUAIRE", m_pair.Uris());
    const ScopedEnv password("VEILLARD_ANNUAIRE_SECRET", Secret("ab002", k420).string());
    const ScopedEnv pam("PAM_USER", "ab002");
    const ScopedEnv cn("CN", "420.MONTVALOR");
    const ScopedEnv limit(kConnectionLimitVariable, "3");
    struct Keeper
    {
        pid_t pid;
        ~Keeper()
        {
            if (pid <= 0)
                return;
            ::kill(pid, SIGKILL);
            WaitChild(pid, kProgramLimit);
        }
    } keeper{StartProgram({Program("veillard-connexion"), "garder", "172.21.4.20"}, "keeper.log")};
    ASSERT_TRUE(WaitFor([&] { return Stamp(1, "172.21.4.20") > 0; })) << ReadBytes("keeper.log");

    m_pair.Server(0).Kill();
    const std::time_t killed = std::time(nullptr);
    EXPECT_TRUE(WaitFor([&] { return Stamp(1, "172.21.4.20") > killed; }))
        << ReadBytes("keeper.log");
    EXPECT_TRUE(Contains(Nlist(m_pair.Uris()).output, "172.21.4.20"));
}

TEST_F(ReplicationTest, WithEveryServerDownEachIsNamedOnce)
{
    m_pair.Server(0).Kill();
    m_pair.Server(1).Kill();
    const Outcome listed = Nlist(m_pair.Uris());
    EXPECT_NE(listed.status, 0);
    EXPECT_EQ(listed.output, "Annuaire injoignable : " + m_pair.Server(0).Uri() + ", " +
                                 m_pair.Server(1).Uri() + "\r\n");
}

// Passes the bytes between a client and slapd on a socket of its own. Once
// `limit` bytes of answers have gone through, it runs `atLimit` and goes on
// passing what the server still sends; without `atLimit`, it cuts the
// connection there, as a server that dies in the middle of an answer. It
// accepts one client only.
class CuttingProxy
{
public:
    CuttingProxy(const fs::path& socketPath, const fs::path& serverPath, std::size_t limit,
                 std::function<void()> atLimit = {})
        : m_listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), m_path(socketPath),
          m_server(serverPath), m_limit(limit), m_atLimit(std::move(atLimit))
    {
        sockaddr_un address = Address(socketPath);
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CuttingProxy()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

private:
    static sockaddr_un Address(const fs::path& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        return address;
    }
    void Serve()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        ::unlink(m_path.c_str()); // the next client finds no one
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = Address(m_server);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            Pass(client, server);
        ::close(server);
        ::close(client);
    }
    void Pass(int client, int server)
    {
        std::size_t left = m_limit; // answer bytes before the limit
        char buffer[4096];
        pollfd fds[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        for (;;) {
            if (left == 0 && !m_atLimit)
                return;
            if (left == 0) {
                m_atLimit();
                m_atLimit = {};
                left = SIZE_MAX;
            }
            if (::poll(fds, 2, 20000) <= 0)
                return;
            const bool fromServer = (fds[1].revents & (POLLIN | POLLHUP)) != 0;
            const std::size_t room = fromServer ? std::min(left, sizeof buffer) : sizeof buffer;
            const ssize_t n = ::read(fromServer ? server : client, buffer, room);
            if (n <= 0 ||
                ::write(fromServer ? client : server, buffer, static_cast<std::size_t>(n)) != n)
                return;
            if (fromServer && left != SIZE_MAX)
                left -= static_cast<std::size_t>(n);
        }
    }

    int m_listener;
    fs::path m_path;
    fs::path m_server;
    std::size_t m_limit;
    std::function<void()> m_atLimit;
    std::thread m_thread;
};

// A listing of many pages whose server goes away part way: the whole
// report, or the failure line and no report, never the users read so far.
TEST(ReplicationListingTest, ServerLostDuringAListingNeverGivesACutReport)
{
    constexpr int kUsers = 2500; // five pages
    TempDir work;
    PrivateSlapd slapd(Ldif(kUsers - 2));
    const fs::path secret = slapd.Secret("cn=prof01," + kProfs, "mdp-prof01");
    const std::vector<std::string> listing = {"user", "show", "/a", "/s", "/co", ".MONTVALOR"};
    const Outcome whole =
        RunAs(slapd.Uri(), secret, "prof01", "PROFESSEURS.MONTVALOR", "nlist", listing);
    ASSERT_TRUE(IsWholeReport(whole, kUsers)) << whole.output.substr(0, 200);

    int failed = 0;
    for (const std::size_t cut : {std::size_t{40}, std::size_t{3000}, std::size_t{60000},
                                  std::size_t{250000}, std::size_t{100000000}}) {
        SCOPED_TRACE(cut);
        const fs::path proxySocket = work.Path() / ("p" + std::to_string(cut));
        CuttingProxy proxy(proxySocket, slapd.Dir() / "s", cut);
        const Outcome listed = RunAs(SocketUri(proxySocket), secret, "prof01",
                                     "PROFESSEURS.MONTVALOR", "nlist", listing);
        EXPECT_TRUE(IsWholeReport(listed, kUsers) || IsFailure(listed))
            << listed.status << " " << listed.output.substr(0, 200);
        failed += IsFailure(listed);
    }
    // The cuts inside the listing's answer did cut it.
    EXPECT_GE(failed, 3);
}

// The first of two servers killed (SIGKILL) once part of a listing has come
// through: that listing is whole or failed, and the next goes through the
// other server.
TEST(ReplicationListingTest, ServerKilledDuringAListingLeavesTheOtherToServe)
{
    constexpr int kUsers = 2500;
    TempDir work;
    ReplicatedSlapd pair(Ldif(kUsers - 2));
    const fs::path secret = pair.Server(0).Secret("cn=prof01," + kProfs, "mdp-prof01");
    const std::vector<std::string> listing = {"user", "show", "/a", "/s", "/co", ".MONTVALOR"};
    const fs::path proxySocket = work.Path() / "p";
    CuttingProxy proxy(proxySocket, pair.Server(0).Dir() / "s", 60000,
                       [&pair] { pair.Server(0).Kill(); });
    const std::string uris = SocketUri(proxySocket) + " " + pair.Server(1).Uri();

    const Outcome during = RunAs(uris, secret, "prof01", "PROFESSEURS.MONTVALOR", "nlist", listing);
    EXPECT_TRUE(IsWholeReport(during, kUsers) || IsFailure(during))
        << during.status << " " << during.output.substr(0, 200);
    const Outcome after = RunAs(uris, secret, "prof01", "PROFESSEURS.MONTVALOR", "nlist", listing);
    EXPECT_TRUE(IsWholeReport(after, kUsers)) << after.output.substr(0, 200);
}

} // namespace
