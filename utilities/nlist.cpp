// Stand-in for NLIST: lists the users of a container of the simulated network
// or of the LDAP directory named by VEILLARD_ANNUAIRE.
//   nlist user show <attributes...> [/a] [/s] /co <context>
// /a lists only the users logged in, /s the sub-containers too; option
// letters in any case. The report is code page 850 with CR LF line ends.
#include "directory/Directory.h"
#include "directory/DirectoryText.h"
#include "directory/Network.h"
#include "ldap/Annuaire.h"
#include "model/Environment.h"
#include "netware/CodePages.h"
#include "netware/ReportFormat.h"

#include "netware/Descriptor.h"

#include <charconv>
#include <exception>
#include <string>
#include <unistd.h>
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
    options.context = ProcessEnv("CN").value_or("");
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

// Bytes written to standard output at once.
constexpr std::size_t kFlushAt = std::size_t{1} << 18;

// Code page 850 for each Windows-1252 byte of a name: a colon, which every
// marker holds, becomes '?' and a control character a blank.
struct NameTable
{
    NameTable()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const bool control = b < 0x20 || b == 0x7F;
            oem[b] = control ? ' ' : c == ':' ? '?' : Cp1252ToCp850(std::string(1, c)).front();
        }
    }
    char oem[256];
};

// The report in code page 850 with CR LF line ends, written to standard
// output in large blocks as the directory hands over its users. With
// `subtree`, a container without users is left out.
class ReportWriter final : public ListSink
{
public:
    explicit ReportWriter(bool subtree) : m_subtree(subtree) { m_out.reserve(kFlushAt * 2); }

    void Container(const std::string& context) override
    {
        m_context = context;
        m_contextPending = true;
        if (!m_subtree)
            StartContainer();
    }

    void User(const UserLine& user) override
    {
        if (m_contextPending)
            StartContainer();
        ++m_count;
        m_out.append(m_userLabel).append(SafeName(user.matricule)).append("\r\n");
        NameLine(m_nomLabel, user.nom);
        if (!user.prenom.empty())
            NameLine(m_prenomLabel, user.prenom);
        m_out += m_adresse;
        for (std::string_view address : user.addresses)
            AddConnection(address);
        if (user.addresses.empty())
            m_out += "  (aucune connexion)\r\n";
        m_out += "\r\n";
        if (m_out.size() >= kFlushAt)
            Flush();
    }

    // The count line, then everything out; false when it could not be written.
    bool Finish()
    {
        m_out +=
            Cp1252ToCp850(m_count == 0 ? std::string("Aucun utilisateur trouv\xE9.")
                                       : std::to_string(m_count) + " utilisateur(s) trouv\xE9(s).");
        m_out += "\r\n";
        Flush();
        return m_written;
    }

private:
    void StartContainer()
    {
        m_contextPending = false;
        NameLine(m_contextLabel, m_context);
        m_out += "\r\n";
    }

    // The line after an IP address is never read for an address, hence
    // "Connexion". Addresses hold only ASCII.
    void AddConnection(std::string_view address)
    {
        const auto colon = address.find(':');
        if (colon == std::string_view::npos) {
            m_out.append(m_ipLabel).append(address).append("\r\n");
        } else {
            m_out.append(m_reseauLabel).append(address.substr(0, colon)).append("\r\n");
            m_out.append(m_noeudLabel).append(address.substr(colon + 1)).append("\r\n");
        }
        char number[24];
        const auto end = std::to_chars(number, number + sizeof number, m_connection++).ptr;
        m_out.append("  Connexion : ").append(number, end).append("\r\n");
    }

    // A name as one report value: whatever a directory holds, it never ends
    // the line early nor carries a marker.
    void NameLine(const std::string& label, std::string_view utf8)
    {
        static const NameTable table;
        m_out += label;
        while (!utf8.empty()) {
            const auto lead = static_cast<unsigned char>(utf8.front());
            if (lead < 0x80) {
                m_out += table.oem[lead];
                utf8.remove_prefix(1);
                continue;
            }
            char32_t code = 0;
            const std::size_t len = DecodeUtf8(utf8, code);
            m_out += len > 0 ? table.oem[static_cast<unsigned char>(UnicodeToCp1252(code))] : '?';
            utf8.remove_prefix(len > 0 ? len : 1);
        }
        m_out += "\r\n";
    }

    void Flush()
    {
        m_written = WriteAll(STDOUT_FILENO, m_out) && m_written;
        m_out.clear();
    }

    // The labels, padded to where their values begin.
    const std::string m_contextLabel = report::Context("");
    const std::string m_userLabel = report::User("");
    const std::string m_nomLabel = report::Nom("");
    const std::string m_prenomLabel = report::Prenom("");
    const std::string m_adresse = report::Adresse() + "\r\n";
    const std::string m_ipLabel = report::Ip("");
    const std::string m_reseauLabel = report::Reseau("");
    const std::string m_noeudLabel = report::Noeud("");

    bool m_subtree;
    std::string m_out;
    std::string m_context;
    bool m_contextPending = false;
    int m_connection = 2;
    int m_count = 0;
    bool m_written = true;
};

int List(Directory& directory, const Options& options)
{
    const auto base = directory.FindContext(options.context);
    if (!base) {
        const std::string shown = SafeName(options.context);
        PrintLines({"Le contexte " + (shown.starts_with('.') ? "" : std::string(".")) + shown +
                    " n'existe pas dans l'annuaire."});
        return 1;
    }
    ReportWriter report(options.subtree);
    directory.List(*base, options.subtree, options.active, report);
    return report.Finish() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto options = ParseArguments(args, error);
    if (!options) {
        PrintLines({error});
        return 1;
    }
    const auto directory = OpenDirectory(false);
    if (!directory) {
        PrintLines({directory.Reason()});
        return 1;
    }
    try {
        return List(**directory, *options);
    } catch (const std::exception& e) {
        PrintLines({e.what()});
        return 1;
    }
}
