#pragma once

#include "model/Environment.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The logon the program runs in is six environment variables that a NetWare
// login script sets: FN, USERNAME, CN, COMPUTERNAME, STA and HOME. A Linux
// session sets few of them, so those it leaves out come from the system.

// What the system says about the person running the program, in the
// locale's encoding as the environment holds it.
struct SystemLogon
{
    std::string login;    // $USER, else $LOGNAME, else the password database's name
    std::string fullName; // the full name of the password database's GECOS field
    std::string hostName;
    std::string home;    // the password database's home directory
    std::string address; // the first IPv4 address that is not a loopback one
};

// One environment variable; nullopt when it is not set.
using EnvReader = std::function<std::optional<std::string>(const char* name)>;

SystemLogon ReadSystemLogon(const EnvReader& env);

// The full name in a GECOS field: its first comma-separated part, where "&"
// stands for the login name with a capital initial.
std::string GecosFullName(std::string_view gecos, std::string_view login);

// The teacher the demo network's logon belongs to.
struct DemoLogon
{
    static constexpr const char* kNom = "Demo Professeur";
    static constexpr const char* kMatricule = "prof01";
    static constexpr const char* kContexte = "PROFESSEURS.MONTVALOR";
    static constexpr const char* kOrdinateur = "WKS-D247-001";
    static constexpr const char* kStation = "172.21.1.236";
};

struct LogonVariable
{
    const char* name;
    std::string value; // empty: nothing known, the variable is left alone
};

// The six logon variables, in the order FN, USERNAME, CN, COMPUTERNAME, STA,
// HOME. On the demo network the first five are the demo teacher's whatever
// the session says. Elsewhere a variable set to a non-empty value wins, and
// one unset or empty comes from `system`; CN has no system source.
std::vector<LogonVariable> ResolveLogon(const EnvReader& env, const SystemLogon& system, bool demo);

// True when the utilities in use are the shipped stand-ins (`standIns`, empty
// when there are none) working on the shipped demo network: no
// $VEILLARD_NETWORK, no LDAP directory ($VEILLARD_ANNUAIRE), and
// $VEILLARD_PUBLIC unset, empty or naming `standIns`.
bool IsDemoNetwork(const EnvReader& env, const std::filesystem::path& standIns);

// Resolves the logon from this process's environment and system and puts it
// into the environment, where the logon information and the utilities read
// it. Returns true on the demo network.
bool ApplyLogon();
