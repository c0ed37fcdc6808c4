/*
 * Builds the six logon variables and writes them into the process environment. ReadSystemLogon
 * gathers the login, the full name, the home, the host name and an IPv4 address from the password
 * database and the system. ResolveLogon lets non-empty environment values override those, or sets
 * five fixed demo values on the demo network. ApplyLogon runs IsDemoNetwork, resolves against the
 * real environment and exports every non-empty value.
 */
#include "netware/Logon.h"

#include "netware/PublicDir.h"

#include <arpa/inet.h>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unset variable reads as empty.
std::string EnvValue(const EnvReader& env, const char* name)
{
    return env(name).value_or(std::string());
}

std::string HostName()
{
    // One byte more than the longest host name, and gethostname gets one byte less than the
    // buffer, so the last byte stays zero even if a truncated name has no terminator.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string FirstIpv4Address()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    std::string address;
    // Stops at the first interface that gives an address; entries with no address, non-IPv4,
    // loopback or down are skipped.
    for (const ifaddrs* ifa = list; ifa && address.empty(); ifa = ifa->ifa_next) {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET ||
            (ifa->ifa_flags & IFF_LOOPBACK) || !(ifa->ifa_flags & IFF_UP))
            continue;
        sockaddr_in in{};
        std::memcpy(&in, ifa->ifa_addr, sizeof in);
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text))
            address = text;
    }
    ::freeifaddrs(list);
    return address;
}

} // namespace

std::string GecosFullName(std::string_view gecos, std::string_view login)
{
    // Only the part before the first comma counts; with no comma, find gives npos and substr keeps
    // the whole field. Example: "& Smith,Room 4" with login "jdoe" gives "Jdoe Smith".
    const std::string_view name = gecos.substr(0, gecos.find(','));
    std::string full;
    for (const char c : name) {
        if (c != '&') {
            full += c;
            continue;
        }
        std::string capitalised(login);
        if (!capitalised.empty())
            capitalised[0] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        full += capitalised;
    }
    return full;
}

SystemLogon ReadSystemLogon(const EnvReader& env)
{
    SystemLogon system;
    passwd entry{};
    passwd* found = nullptr;
    // The call's result is not checked: found stays null when there is no entry or the call fails,
    // and then only the environment can supply the login.
    std::vector<char> buffer(16384);
    ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    // USER is tried before LOGNAME, and the first non-empty one wins.
    for (const char* name : {"USER", "LOGNAME"}) {
        if (system.login.empty())
            system.login = EnvValue(env, name);
    }
    if (found) {
        if (system.login.empty())
            system.login = found->pw_name;
        system.fullName = GecosFullName(found->pw_gecos ? found->pw_gecos : "", found->pw_name);
        system.home = found->pw_dir ? found->pw_dir : "";
    }
    system.hostName = HostName();
    system.address = FirstIpv4Address();
    return system;
}

std::vector<LogonVariable> ResolveLogon(const EnvReader& env, const SystemLogon& system, bool demo)
{
    std::vector<LogonVariable> logon = {
        {"FN", system.fullName},           {"USERNAME", system.login}, {"CN", {}},
        {"COMPUTERNAME", system.hostName}, {"STA", system.address},    {"HOME", system.home},
    };
    for (LogonVariable& variable : logon) {
        // An empty value counts as unset, so the system value is kept.
        if (std::string set = EnvValue(env, variable.name); !set.empty())
            variable.value = std::move(set);
    }
    if (demo) {
        logon[0].value = DemoLogon::kNom;
        logon[1].value = DemoLogon::kMatricule;
        logon[2].value = DemoLogon::kContexte;
        logon[3].value = DemoLogon::kOrdinateur;
        logon[4].value = DemoLogon::kStation;
    }
    return logon;
}

bool IsDemoNetwork(const EnvReader& env, const fs::path& standIns)
{
    if (standIns.empty() || !EnvValue(env, "VEILLARD_NETWORK").empty() ||
        !EnvValue(env, "VEILLARD_ANNUAIRE").empty())
        return false;
    const std::string publicDir = EnvValue(env, "VEILLARD_PUBLIC");
    std::error_code ec;
    // With ec, equivalent gives false instead of throwing when a path does not exist, so a missing
    // VEILLARD_PUBLIC folder is not the demo network.
    return publicDir.empty() || fs::equivalent(publicDir, standIns, ec);
}

bool ApplyLogon()
{
    const bool demo = IsDemoNetwork(ProcessEnv, DefaultPublicDir());
    for (const LogonVariable& variable :
         ResolveLogon(ProcessEnv, ReadSystemLogon(ProcessEnv), demo)) {
        if (!variable.value.empty())
            ::setenv(variable.name, variable.value.c_str(), 1);
    }
    return demo;
}
