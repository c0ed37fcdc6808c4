// Registers this session's connection on the user's entry of the LDAP
// directory named by VEILLARD_ANNUAIRE, as a login and a logout do:
//   veillard-connexion ouvrir [adresse]    adds the address
//   veillard-connexion fermer [adresse]    removes it
// The user is $PAM_USER (pam_exec), else $USERNAME, else the login name, in
// the container $CN when it is set. The address defaults to the one this
// machine uses to reach the directory; it is an IPv4 address or an IPX
// network:node, as the report writes them. A login never waits on a dead
// directory: past 3 seconds ($VEILLARD_ANNUAIRE_DELAI_CONNEXION for another
// limit) the program gives up. Messages are one line, in UTF-8.
#include "Annuaire.h"
#include "LdapNames.h"
#include "SimText.h"

#include <pwd.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr double kDefaultLimit = 3;
constexpr double kLongestLimit = 60;

// What the alarm prints; written before it is armed.
char g_timeoutLine[512];

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Seconds the whole registration may take.
double Limit()
{
    const std::string text = Env("VEILLARD_ANNUAIRE_DELAI_CONNEXION");
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(seconds > 0 && seconds <= kLongestLimit))
        return kDefaultLimit;
    return seconds;
}

void GiveUp(int)
{
    const ssize_t written = ::write(STDERR_FILENO, g_timeoutLine, std::strlen(g_timeoutLine));
    static_cast<void>(written);
    ::_exit(1);
}

// Past `seconds`, whatever the directory is doing, says so and exits.
void ArmTimeLimit(double seconds, const std::string& uri)
{
    std::snprintf(g_timeoutLine, sizeof g_timeoutLine,
                  "veillard-connexion : pas de r\xC3\xA9ponse de l'annuaire %.200s en %g s, "
                  "connexion non enregistr\xC3\xA9"
                  "e.\n",
                  uri.c_str(), seconds);
    std::signal(SIGALRM, GiveUp);
    const long micro = static_cast<long>(seconds * 1e6);
    itimerval timer{};
    timer.it_value.tv_sec = micro / 1000000;
    timer.it_value.tv_usec = micro % 1000000;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

bool IsDecimalByte(std::string_view text)
{
    return !text.empty() && text.size() <= 3 &&
           text.find_first_not_of("0123456789") == std::string_view::npos &&
           std::stoi(std::string(text)) <= 255;
}

bool IsHex(std::string_view text, std::size_t longest)
{
    return !text.empty() && text.size() <= longest &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// An address as the report writes it: 172.21.1.236, or an IPX network
// number (up to 8 hexadecimal digits) and node number (up to 12) joined by
// a colon.
bool IsSessionAddress(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon != std::string_view::npos)
        return IsHex(text.substr(0, colon), 8) && IsHex(text.substr(colon + 1), 12);
    int parts = 0;
    for (std::size_t start = 0; start <= text.size(); ++parts) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        if (!IsDecimalByte(text.substr(start, dot - start)))
            return false;
        start = dot + 1;
    }
    return parts == 4;
}

std::string UserName()
{
    for (const char* name : {"PAM_USER", "USERNAME"})
        if (!Env(name).empty())
            return Env(name);
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_name : "";
}

// The user's entry: in $CN when it is set, else the only one by that name.
std::string UserDn(annuaire::Connection& directory, const std::string& matricule)
{
    const std::string context = Env("CN");
    if (!context.empty()) {
        if (const auto dn = annuaire::FindUserDn(directory, matricule, context))
            return *dn;
        throw annuaire::Error("Utilisateur " + SafeName(matricule) + " inconnu dans le contexte ." +
                              SafeName(context));
    }
    std::vector<std::string> found;
    directory.Search(directory.Base(), annuaire::Scope::Subtree,
                     "(&(objectClass=inetOrgPerson)(cn=" + annuaire::EscapeFilterValue(matricule) +
                         "))",
                     {"1.1"}, [&](const annuaire::Entry& e) {
                         // The directory's matching ignores blanks in names.
                         const auto rdns = annuaire::ParseDn(e.dn);
                         if (rdns && !rdns->empty() && EqualNoCase(rdns->front().value, matricule))
                             found.push_back(e.dn);
                     });
    if (found.empty())
        throw annuaire::Error("Utilisateur " + SafeName(matricule) + " inconnu dans l'annuaire");
    if (found.size() > 1)
        throw annuaire::Error("Plusieurs utilisateurs " + SafeName(matricule) +
                              " dans l'annuaire : donner leur contexte dans CN");
    return found.front();
}

std::string Register(bool open, std::optional<std::string> address)
{
    const auto settings = annuaire::Settings::FromEnvironment();
    if (!settings)
        throw annuaire::Error("VEILLARD_ANNUAIRE ne nomme pas d'annuaire");
    ArmTimeLimit(Limit(), settings->uri);
    annuaire::Connection directory(*settings);
    const std::string matricule = UserName();
    if (matricule.empty())
        throw annuaire::Error("Utilisateur inconnu : ni PAM_USER, ni USERNAME");
    const std::string dn = UserDn(directory, matricule);
    if (!address)
        address = directory.LocalAddress();
    if (!IsSessionAddress(*address))
        throw annuaire::Error("Adresse de la session inconnue sur " + directory.Uri() +
                              " : la donner apr\xE8s " + (open ? "ouvrir" : "fermer"));
    if (open)
        directory.AddValue(dn, annuaire::kConnexion, *address);
    else
        directory.RemoveValue(dn, annuaire::kConnexion, *address);
    return "Connexion " + *address +
           (open ? " ouverte"
                 : " ferm\xE9"
                   "e") +
           " pour " + SafeName(matricule) + ".";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc >= 2 ? argv[1] : "";
    const bool valid = (verb == "ouvrir" || verb == "fermer") && argc <= 3 &&
                       (argc < 3 || IsSessionAddress(argv[2]));
    if (!valid) {
        std::fprintf(
            stderr,
            "Usage : veillard-connexion ouvrir|fermer [adresse IP ou r\xC3\xA9seau:noeud]\n");
        return 2;
    }
    try {
        const std::string done = Register(
            verb == "ouvrir", argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
        std::printf("%s\n", Cp1252ToUtf8(done).c_str());
        return 0;
    } catch (const annuaire::Error& e) {
        std::fprintf(stderr, "veillard-connexion : %s\n", Cp1252ToUtf8(e.what()).c_str());
        return 1;
    }
}
