// Stand-in for NLIST: lists the users of a container of the simulated network.
//   nlist user show <attributes...> [/a] [/s] /co <context>
// /a lists only the users logged in, /s the sub-containers too; option
// letters in any case. The report is code page 850 with CR LF line ends.
#include "Network.h"
#include "SimText.h"

#include <cstdlib>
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

bool InSubtree(const std::string& context, const std::string& base)
{
    return EqualNoCase(context, base)
        || (context.size() > base.size()
            && EqualNoCase(std::string_view(context).substr(context.size() - base.size()), base)
            && context[context.size() - base.size() - 1] == '.');
}

// The lines of one connection. Each value sits where the program cuts it:
// offset 14 on the IP line, 10 on the network line, 9 on the node line. The
// line after an IP address is never read for an address, hence "Connexion".
void AddConnection(std::vector<std::string>& out, const std::string& address, int number)
{
    const auto colon = address.find(':');
    if (colon == std::string::npos) {
        out.push_back("  Adresse IP: " + address);
    } else {
        out.push_back("  R\xE9seau: " + address.substr(0, colon));
        out.push_back("  Noeud: " + address.substr(colon + 1));
    }
    out.push_back("  Connexion : " + std::to_string(number));
}

// One user: login at offset 13, family name at 17, given name at 9, then a
// line with no marker before the addresses.
void AddUser(std::vector<std::string>& out, const SimUser& user, int& connection)
{
    out.push_back("Utilisateur: " + user.matricule);
    out.push_back("Nom de famille:  " + Utf8ToCp1252(user.nom));
    if (!user.prenom.empty())
        out.push_back("Pr\xE9nom:  " + Utf8ToCp1252(user.prenom));
    out.push_back("Adresse de r\xE9seau :");
    for (const std::string& address : user.addresses)
        AddConnection(out, address, connection++);
    if (user.addresses.empty())
        out.push_back("  (aucune connexion)");
    out.emplace_back();
}

std::vector<std::string> Report(const Network& network, const Options& options, const std::string& base)
{
    std::vector<std::string> out;
    int connection = 2;
    int count = 0;
    for (const std::string& context : network.Contexts()) {
        if (options.subtree ? !InSubtree(context, base) : context != base)
            continue;
        std::vector<std::string> block;
        for (const SimUser& user : network.Users())
            if (user.context == context && (!options.active || !user.addresses.empty())) {
                AddUser(block, user, connection);
                ++count;
            }
        if (block.empty() && options.subtree)
            continue;
        out.push_back("Contexte actuel : " + context);
        out.emplace_back();
        out.insert(out.end(), block.begin(), block.end());
    }
    out.push_back(count == 0 ? std::string("Aucun utilisateur trouv\xE9.")
                             : std::to_string(count) + " utilisateur(s) trouv\xE9(s).");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto options = ParseArguments(args, error);
    const auto dir = options ? FindNetworkDir(error) : std::nullopt;
    const auto network = dir ? Network::Load(*dir) : std::nullopt;
    if (dir && !network)
        error = "Annuaire illisible : " + (*dir / Network::kDirectoryFile).string();
    if (!network) {
        PrintLines({error});
        return 1;
    }
    const std::string* base = network->FindContext(options->context);
    if (!base) {
        const std::string shown = SafeName(options->context);
        PrintLines({"Le contexte " + (shown.starts_with('.') ? "" : std::string(".")) + shown
                    + " n'existe pas dans l'annuaire."});
        return 1;
    }
    PrintLines(Report(*network, *options, *base));
    return 0;
}
