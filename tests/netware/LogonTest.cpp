/*
 * Checks how the logon variables are resolved: values taken from an environment reader with
 * fallbacks to a SystemLogon, the fixed values of the demo network, when a setup counts as the
 * demo network, how the full name is taken from a GECOS field, how the system logon is read, and
 * how ApplyLogon writes the result into the process environment. Most tests feed an in-memory map
 * through Reader, so the real environment stays untouched. Only the last test changes it, and it
 * does so through scoped helpers.
 */
#include "netware/Logon.h"
#include "ScopedEnv.h"
#include "ScopedLogon.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Env = std::map<std::string, std::string>;

// Captures the map by value, so readers built from temporaries such as Reader({}) remain valid
// after the map is gone.
EnvReader Reader(const Env& env)
{
    return [env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        // An absent key gives nullopt, while a key set to "" gives an empty string; the fallback
        // cases test both.
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// Returns the first variable with that name; a missing one records a non-fatal failure and returns
// "" so the remaining checks still run.
std::string ValueOf(const std::vector<LogonVariable>& logon, const std::string& name)
{
    for (const LogonVariable& variable : logon)
        if (name == variable.name)
            return variable.value;
    ADD_FAILURE() << name << " missing";
    return {};
}

// Field order matches the fallbacks below: USERNAME, FN, COMPUTERNAME, HOME, then STA.
const SystemLogon kSystem = {"jdoe", "Jean Doe", "poste7", "/home/jdoe", "10.0.0.7"};

struct FallbackCase
{
    const char* name;
    std::optional<std::string> env; // nullopt: not set
    std::string expected;
};

TEST(LogonTest, EnvironmentWinsAndMissingValuesComeFromTheSystem)
{
    // For each variable, a non-empty setting is kept, while an unset or empty one takes the system
    // value. CN has no system source, so it falls back to "".
    const std::vector<FallbackCase> cases = {
        {"FN", "H\xC3\xA9l\xC3\xA8ne C\xC3\xB4t\xC3\xA9",
         "H\xC3\xA9l\xC3\xA8ne C\xC3\xB4t\xC3\xA9"},
        {"FN", std::nullopt, "Jean Doe"},
        {"FN", "", "Jean Doe"},
        {"USERNAME", "4200016", "4200016"},
        {"USERNAME", std::nullopt, "jdoe"},
        {"USERNAME", "", "jdoe"},
        {"CN", "420.MONTVALOR", "420.MONTVALOR"},
        {"CN", std::nullopt, ""},
        {"CN", "", ""},
        {"COMPUTERNAME", "WKS-D253-005", "WKS-D253-005"},
        {"COMPUTERNAME", std::nullopt, "poste7"},
        {"COMPUTERNAME", "", "poste7"},
        {"STA", "0001", "0001"},
        {"STA", std::nullopt, "10.0.0.7"},
        {"STA", "", "10.0.0.7"},
        {"HOME", "/srv/maisons/jdoe", "/srv/maisons/jdoe"},
        {"HOME", std::nullopt, "/home/jdoe"},
        {"HOME", "", "/home/jdoe"},
    };
    for (const FallbackCase& c : cases) {
        Env env;
        if (c.env)
            env[c.name] = *c.env;
        // The last argument false asks for a normal logon, not the demo one.
        EXPECT_EQ(ValueOf(ResolveLogon(Reader(env), kSystem, false), c.name), c.expected)
            << c.name << (c.env ? "=" + *c.env : " unset");
    }
}

TEST(LogonTest, VariablesComeInTheLogonOrder)
{
    std::vector<std::string> names;
    for (const LogonVariable& variable : ResolveLogon(Reader({}), kSystem, false))
        names.emplace_back(variable.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"FN", "USERNAME", "CN", "COMPUTERNAME", "STA", "HOME"}));
}

TEST(LogonTest, DemoNetworkLogsOnAsTheDemoTeacherWhateverTheSessionSays)
{
    const Env session = {{"FN", "Jean Doe"},      {"USERNAME", "jdoe"},
                         {"CN", "420.MONTVALOR"}, {"COMPUTERNAME", "poste7"},
                         {"STA", "0001"},         {"HOME", "/srv/maisons/jdoe"}};
    // The demo values must be the same with an empty environment and with a full session.
    for (const Env& env : {Env{}, session}) {
        const auto logon = ResolveLogon(Reader(env), kSystem, true);
        EXPECT_EQ(ValueOf(logon, "FN"), "Demo Professeur");
        EXPECT_EQ(ValueOf(logon, "USERNAME"), "prof01");
        EXPECT_EQ(ValueOf(logon, "CN"), "PROFESSEURS.MONTVALOR");
        EXPECT_EQ(ValueOf(logon, "COMPUTERNAME"), "WKS-D247-001");
        EXPECT_EQ(ValueOf(logon, "STA"), "172.21.1.236");
        // The home folder is a real one: the session's, else the system's.
        EXPECT_EQ(ValueOf(logon, "HOME"), env.empty() ? "/home/jdoe" : "/srv/maisons/jdoe");
    }
}

struct DemoCase
{
    const char* what;
    Env env;
    bool haveStandIns;
    bool demo;
};

// True only when nothing points elsewhere. VEILLARD_PUBLIC must be unset, empty, or name the given
// folder, even with a trailing slash or through a symlink, so paths are compared after resolution.
// VEILLARD_NETWORK must be unset or empty, and so must VEILLARD_ANNUAIRE. An empty folder argument
// is never the demo network.
TEST(LogonTest, DemoNetworkIsTheShippedStandInsOnTheShippedNetwork)
{
    const TempDir dir;
    const fs::path standIns = dir.Path() / "libexec";
    const fs::path other = dir.Path() / "site";
    fs::create_directories(standIns);
    fs::create_directories(other);
    // Gives the "public through a link" case a second path to the same folder.
    fs::create_directory_symlink(standIns, dir.Path() / "lien");
    const std::vector<DemoCase> cases = {
        {"nothing set", {}, true, true},
        {"empty settings", {{"VEILLARD_PUBLIC", ""}, {"VEILLARD_NETWORK", ""}}, true, true},
        {"public names the stand-ins", {{"VEILLARD_PUBLIC", standIns.string() + "/"}}, true, true},
        {"public through a link",
         {{"VEILLARD_PUBLIC", (dir.Path() / "lien").string()}},
         true,
         true},
        {"a site's utilities", {{"VEILLARD_PUBLIC", other.string()}}, true, false},
        {"a missing folder", {{"VEILLARD_PUBLIC", (dir.Path() / "absent").string()}}, true, false},
        {"a network of one's own", {{"VEILLARD_NETWORK", other.string()}}, true, false},
        {"an LDAP directory", {{"VEILLARD_ANNUAIRE", "ldap://annuaire.example.org"}}, true, false},
        {"an empty directory setting", {{"VEILLARD_ANNUAIRE", ""}}, true, true},
        {"no stand-ins shipped", {}, false, false},
    };
    for (const DemoCase& c : cases)
        EXPECT_EQ(IsDemoNetwork(Reader(c.env), c.haveStandIns ? standIns : fs::path()), c.demo)
            << c.what;
}

TEST(LogonTest, FullNameIsTheFirstPartOfGecos)
{
    // The name is the text before the first comma, and "&" becomes the login with its first letter
    // capitalised ("jdoe" gives "Jdoe"). UTF-8 bytes pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Jean Doe,B-204,555-1234,,", "Jean Doe"},
        {"Jean Doe", "Jean Doe"},
        {"", ""},
        {",,,", ""},
        {"& Doe,,,", "Jdoe Doe"},
        {"Z\xC3\xB6\xC3\xA9 Gagn\xC3\xA9", "Z\xC3\xB6\xC3\xA9 Gagn\xC3\xA9"},
    };
    for (const auto& [gecos, name] : cases)
        EXPECT_EQ(GecosFullName(gecos, "jdoe"), name) << gecos;
}

TEST(LogonTest, LoginNameFromUserThenLognameThenPasswordDatabase)
{
    // The password database entry for the real user id serves as the expected fallback; the test
    // cannot go on without it.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string own = entry->pw_name;
    // USER wins when non-empty, else LOGNAME when non-empty, else the password database name.
    const std::vector<std::pair<Env, std::string>> cases = {
        {{{"USER", "alice"}, {"LOGNAME", "bob"}}, "alice"},
        {{{"USER", ""}, {"LOGNAME", "bob"}}, "bob"},
        {{{"LOGNAME", "bob"}}, "bob"},
        {{{"USER", ""}, {"LOGNAME", ""}}, own},
        {{}, own},
    };
    for (const auto& [env, login] : cases)
        EXPECT_EQ(ReadSystemLogon(Reader(env)).login, login);
    const SystemLogon system = ReadSystemLogon(Reader({}));
    EXPECT_EQ(system.home, entry->pw_dir);
    EXPECT_FALSE(system.hostName.empty());
}

TEST(LogonTest, ApplyingPutsTheLogonIntoTheEnvironment)
{
    // A network of one's own: the session's values stay, the missing ones are filled.
    const ScopedLogon logon({{"CN", "420.MONTVALOR"}, {"FN", ""}});
    const ScopedEnv user("USER", "jdoe");
    const ScopedEnv network("VEILLARD_NETWORK", "/srv/reseau");
    // With VEILLARD_NETWORK set this is not the demo network, and ApplyLogon returns false.
    EXPECT_FALSE(ApplyLogon());
    const SystemLogon system = ReadSystemLogon(ProcessEnv);
    EXPECT_EQ(ProcessEnv("USERNAME"), "jdoe");
    EXPECT_EQ(ProcessEnv("CN"), "420.MONTVALOR");
    EXPECT_EQ(ProcessEnv("COMPUTERNAME"), system.hostName);
    EXPECT_EQ(ProcessEnv("HOME"), system.home);
    // Nothing known stays as it was.
    EXPECT_EQ(ProcessEnv("FN"),
              system.fullName.empty() ? std::optional<std::string>("") : system.fullName);
}

} // namespace
