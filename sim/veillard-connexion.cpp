// Registers this session's connection on the user's entry of the LDAP
// directory named by VEILLARD_ANNUAIRE, as a login and a logout do:
//   veillard-connexion ouvrir [adresse]    adds the address
//   veillard-connexion fermer [adresse]    removes it
// The user is $PAM_USER (pam_exec), else $USERNAME, else the login name, in
// the container $CN when it is set. The address defaults to the one this
// machine uses to reach the directory. Messages are one line, in UTF-8.
#include "Annuaire.h"
#include "LdapNames.h"
#include "SimText.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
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
                     {"1.1"}, [&](const annuaire::Entry& e) { found.push_back(e.dn); });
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
    annuaire::Connection directory(*settings);
    const std::string matricule = UserName();
    if (matricule.empty())
        throw annuaire::Error("Utilisateur inconnu : ni PAM_USER, ni USERNAME");
    const std::string dn = UserDn(directory, matricule);
    if (!address)
        address = directory.LocalAddress();
    if (address->empty())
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
    const bool valid =
        (verb == "ouvrir" || verb == "fermer") && argc <= 3 && (argc < 3 || IsAddress(argv[2]));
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
