// Stand-in for NLIST: lists the users of a container of the simulated network
// or of the LDAP directory named by VEILLARD_ANNUAIRE.
//   nlist user show <attributes...> [/a] [/s] /co <context>
// /a lists only the users logged in, /s the sub-containers too; option
// letters in any case. The report is code page 850 with CR LF line ends.
#include "CodePages.h"
#include "Directory.h"
#include "Network.h"
#include "ReportFormat.h"
#include "SimText.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

struct Options
{
    bool active = false;
    bool subtree = false;
    std::string context;
};

std::string Unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    if (args.size() < 2 || !EqualNoCase(args[0], "user") || !EqualNoCase(args[1], "show")) {
        error = "Usage : nlist user show <attributs> [/a] [/s] /co <contexte>";
        return std::nullopt;
    }
    Options options;
    const char* cn = std::getenv("CN");
    options.context = cn ? cn : "";
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (EqualNoCase(arg, "/a"))
            options.active = true;
        else if (EqualNoCase(arg, "/s"))
            options.subtree = true;
        else if (EqualNoCase(arg, "/co") && i + 1 < args.size())
            options.context = Unquoted(args[++i]);
        else if (!arg.empty() && arg.front() == '/') {
            error = "Option inconnue : " + SafeName(arg);
            return std::nullopt;
        }
        // Anything else names an attribute to show: the report always shows
        // the given name, the family name and the network address.
    }
    return options;
}

// Texts of the stand-in's own, in code page 850.
std::string Oem(const std::string& cp1252)
{
    return Cp1252ToCp850(cp1252);
}

// The lines of one connection. The line after an IP address is never read
// for an address, hence "Connexion".
void AddConnection(std::vector<std::string>& out, const std::string& address, int number)
{
    const auto colon = address.find(':');
    if (colon == std::string::npos) {
        out.push_back(report::Ip(Oem(address)));
    } else {
        out.push_back(report::Reseau(Oem(address.substr(0, colon))));
        out.push_back(report::Noeud(Oem(address.substr(colon + 1))));
    }
    out.push_back("  Connexion : " + std::to_string(number));
}

// A name as one report value: whatever a directory holds, it never ends the
// line early nor carries a marker (they all hold a colon).
std::string ReportName(const std::string& utf8)
{
    std::string text = Utf8ToCp1252(OneLine(utf8));
    for (char& c : text)
        if (c == ':')
            c = '?';
    return Oem(text);
}

// One user: login, family name, given name, then a line with no marker
// before the addresses.
void AddUser(std::vector<std::string>& out, const SimUser& user, int& connection)
{
    out.push_back(report::User(Oem(SafeName(user.matricule))));
    out.push_back(report::Nom(ReportName(user.nom)));
    if (!user.prenom.empty())
        out.push_back(report::Prenom(ReportName(user.prenom)));
    out.push_back(report::Adresse());
    for (const std::string& address : user.addresses)
        AddConnection(out, address, connection++);
    if (user.addresses.empty())
        out.push_back("  (aucune connexion)");
    out.emplace_back();
}

// The report's lines in code page 850.
std::vector<std::string> Report(const std::vector<SimContainer>& containers, bool subtree)
{
    std::vector<std::string> out;
    int connection = 2;
    int count = 0;
    for (const SimContainer& container : containers) {
        if (container.users.empty() && subtree)
            continue;
        out.push_back(report::Context(ReportName(container.context)));
        out.emplace_back();
        for (const SimUser& user : container.users)
            AddUser(out, user, connection);
        count += static_cast<int>(container.users.size());
    }
    out.push_back(Oem(count == 0 ? std::string("Aucun utilisateur trouv\xE9.")
                                 : std::to_string(count) + " utilisateur(s) trouv\xE9(s)."));
    return out;
}

int List(Directory& directory, const Options& options)
{
    const auto base = directory.FindContext(options.context);
    if (!base) {
        const std::string shown = SafeName(options.context);
        PrintLines({"Le contexte " + (shown.starts_with('.') ? "" : std::string(".")) + shown +
                    " n'existe pas dans l'annuaire."});
        return 1;
    }
    PrintOemLines(Report(directory.List(*base, options.subtree, options.active), options.subtree));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto options = ParseArguments(args, error);
    const auto directory = options ? OpenDirectory(false, error) : nullptr;
    if (!directory) {
        PrintLines({error});
        return 1;
    }
    try {
        return List(*directory, *options);
    } catch (const std::exception& e) {
        PrintLines({e.what()});
        return 1;
    }
}
