// Registers this session's connection on the user's entry of the LDAP
// directory named by VEILLARD_ANNUAIRE, as a login and a logout do:
//   veillard-connexion ouvrir [adresse]    adds the address, live for now
//   veillard-connexion fermer [adresse]    removes it
//   veillard-connexion garder [adresse]    adds it and keeps it live until
//                                          stopped (SIGTERM, SIGINT, SIGHUP),
//                                          then removes it
// A connection that nothing keeps live is ignored once the limit
// ($VEILLARD_CONNEXION_DUREE seconds, five minutes by default) has passed.
// The user is $PAM_USER (pam_exec), else $USERNAME, else the login name, in
// the container $CN when it is set. The address defaults to the one this
// machine uses to reach the directory; it is an IPv4 address or an IPX
// network:node, as the report writes them. A login never waits on a dead
// directory: past 3 seconds ($VEILLARD_ANNUAIRE_DELAI_CONNEXION for another
// limit) the program gives up; `garder` only at its goodbye, since it waits
// for the directory between its stamps anyway. Messages are one line, in UTF-8.
#include "directory/DirectoryText.h"
#include "ldap/Annuaire.h"
#include "ldap/LdapNames.h"
#include "ldap/Sessions.h"
#include "model/Environment.h"
#include "netware/ConnectionStamp.h"

#include <pwd.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr double kDefaultLimit = 3;
constexpr double kLongestLimit = 60;

// What the alarm prints; written before it is armed.
char g_timeoutLine[512];

// Seconds the whole registration may take.
double Limit()
{
    const std::string text = ProcessEnv("VEILLARD_ANNUAIRE_DELAI_CONNEXION").value_or("");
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

std::string UserName()
{
    for (const char* name : {"PAM_USER", "USERNAME"})
        if (const auto value = ProcessEnv(name); value && !value->empty())
            return *value;
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_name : "";
}

// The user's entry: in $CN when it is set, else the only one by that name.
std::string UserDn(annuaire::Connection& directory, const std::string& matricule)
{
    const std::string context = ProcessEnv("CN").value_or("");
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

// The user's entry, bound, and the session's address.
struct Session
{
    std::unique_ptr<annuaire::Connection> directory;
    std::string matricule;
    std::string dn;
    std::string address;
};

// With `timed`, the program gives up past the limit of a login.
Session Connect(const char* verb, std::optional<std::string> address, bool timed)
{
    const auto settings = annuaire::Settings::FromEnvironment();
    if (!settings)
        throw annuaire::Error("VEILLARD_ANNUAIRE ne nomme pas d'annuaire");
    // Each server of a list but the last has its own few seconds to answer.
    if (timed)
        ArmTimeLimit(Limit() + annuaire::kAnswerSeconds *
                                   static_cast<double>(settings->Uris().size() - 1),
                     settings->uri);
    Session session{std::make_unique<annuaire::Connection>(*settings), UserName(), {}, {}};
    if (session.matricule.empty())
        throw annuaire::Error("Utilisateur inconnu : ni PAM_USER, ni USERNAME");
    session.dn = UserDn(*session.directory, session.matricule);
    session.address = address ? *address : session.directory->LocalAddress();
    if (!IsSessionAddress(session.address))
        throw annuaire::Error("Adresse de la session inconnue sur " + session.directory->Uri() +
                              " : la donner apr\xE8s " + verb);
    return session;
}

std::string Opened(const Session& session)
{
    return "Connexion " + session.address + " ouverte pour " + SafeName(session.matricule) + ".";
}

std::string Closed(const Session& session)
{
    return "Connexion " + session.address +
           " ferm\xE9"
           "e pour " +
           SafeName(session.matricule) + ".";
}

void Print(const std::string& lineCp1252)
{
    std::printf("%s\n", Cp1252ToUtf8(lineCp1252).c_str());
    std::fflush(stdout);
}

void Warn(const std::string& lineCp1252)
{
    std::fprintf(stderr, "veillard-connexion : %s\n", Cp1252ToUtf8(lineCp1252).c_str());
}

std::string Register(bool open, std::optional<std::string> address)
{
    Session session = Connect(open ? "ouvrir" : "fermer", std::move(address), true);
    const std::time_t now = std::time(nullptr);
    if (open)
        annuaire::KeepConnection(*session.directory, session.dn, session.address, now,
                                 ConnectionLimit());
    else
        annuaire::CloseConnection(*session.directory, session.dn, session.address, now,
                                  ConnectionLimit());
    return open ? Opened(session) : Closed(session);
}

// Stamps the session once, connecting first when needed; the line of the
// failure, or empty. A failed connection is dropped, to be made again.
std::string Stamp(std::optional<Session>& session, std::optional<std::string>& address,
                  std::time_t limit)
{
    try {
        const bool opening = !session;
        if (opening)
            session = Connect("garder", address, false);
        address = session->address;
        annuaire::KeepConnection(*session->directory, session->dn, session->address,
                                 std::time(nullptr), limit);
        if (opening)
            Print(Opened(*session));
        return {};
    } catch (const annuaire::Error& e) {
        session.reset();
        return e.what();
    }
}

// Removes the session's address, within the limit of a logout.
int SayGoodbye(std::optional<Session>& session, const std::optional<std::string>& address,
               std::time_t limit)
{
    try {
        if (!session)
            session = Connect("garder", address, true);
        else
            ArmTimeLimit(Limit(), session->directory->Uri());
        annuaire::CloseConnection(*session->directory, session->dn, session->address,
                                  std::time(nullptr), limit);
        Print(Closed(*session));
        return 0;
    } catch (const annuaire::Error& e) {
        Warn(e.what());
        return 1;
    }
}

// Keeps the session live: says so again several times within each limit,
// and sooner after a failure, so that a directory back from an outage hears
// of it at once. Returns when a stop signal arrives, after removing it.
int Keep(std::optional<std::string> address)
{
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stops, signal);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    const std::time_t limit = ConnectionLimit();
    const std::time_t period = std::max<std::time_t>(1, limit / 4);
    std::optional<Session> session;
    std::string lastError;
    for (;;) {
        const std::string error = Stamp(session, address, limit);
        if (!error.empty() && error != lastError)
            Warn(error);
        lastError = error;
        const timespec wait{error.empty() ? period : std::min<std::time_t>(period, 5), 0};
        if (sigtimedwait(&stops, nullptr, &wait) > 0)
            return SayGoodbye(session, address, limit);
    }
}

} // namespace

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    const std::string verb = argc >= 2 ? argv[1] : "";
    const bool valid = (verb == "ouvrir" || verb == "fermer" || verb == "garder") && argc <= 3 &&
                       (argc < 3 || IsSessionAddress(argv[2]));
    if (!valid) {
        std::fprintf(stderr, "Usage : veillard-connexion ouvrir|fermer|garder [adresse IP ou "
                             "r\xC3\xA9seau:noeud]\n");
        return 2;
    }
    const auto address = argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt;
    if (verb == "garder")
        return Keep(address);
    try {
        Print(Register(verb == "ouvrir", address));
        return 0;
    } catch (const annuaire::Error& e) {
        Warn(e.what());
        return 1;
    }
}
