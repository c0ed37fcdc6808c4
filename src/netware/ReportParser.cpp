#include "netware/ReportParser.h"

#include "model/Text.h"
#include "netware/CodePages.h"
#include "netware/ReportFormat.h"

#include <utility>

namespace {

using report::kContexte;
using report::kContexteValue;
using report::kIp;
using report::kIpValue;
using report::kMatriculeValue;
using report::kNoeudValue;
using report::kNomValue;
using report::kPrenom;
using report::kPrenomValue;
using report::kReseau;
using report::kReseauValue;
using report::kUtilisateur;

// Markers found in a line, one bit each.
constexpr unsigned kMarkContexte = 1;
constexpr unsigned kMarkUtilisateur = 2;
constexpr unsigned kMarkPrenom = 4;
constexpr unsigned kMarkIp = 8;
constexpr unsigned kMarkReseau = 16;
constexpr unsigned kEndMarks = kMarkContexte | kMarkUtilisateur | kMarkIp | kMarkReseau;

bool HasBefore(std::string_view line, std::size_t colon, std::string_view marker)
{
    const std::size_t len = marker.size() - 1;
    return colon >= len && line.compare(colon - len, len, marker.substr(0, len)) == 0;
}

// The markers ending at the colon at `colon`. Every marker holds exactly one
// colon, so a marker is found by looking before (and for the context header,
// after) a colon of the line; the byte before the colon tells which to try.
unsigned MarksAt(std::string_view line, std::size_t colon)
{
    if (colon == 0)
        return 0;
    switch (line[colon - 1]) {
    case ' ':
        return colon + 1 < line.size() && line[colon + 1] == ' ' &&
                       HasBefore(line, colon, kContexte.substr(0, kContexte.size() - 1))
                   ? kMarkContexte
                   : 0u;
    case 'r':
        return HasBefore(line, colon, kUtilisateur) ? kMarkUtilisateur : 0u;
    case 'm':
        return HasBefore(line, colon, kPrenom) ? kMarkPrenom : 0u;
    case 'P':
        return HasBefore(line, colon, kIp) ? kMarkIp : 0u;
    case 'u':
        return HasBefore(line, colon, kReseau) ? kMarkReseau : 0u;
    default:
        return 0;
    }
}

// Line reads over the report, as a loop of line reads sees them: the file has
// ended once a read meets its end. A last line without a line feed is such a
// read, so a report cut in the middle of a line yields nothing from that line.
// A read that finds nothing keeps the previous line as the current one.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) { Next(); }

    bool Ended() const { return m_bEnded; }
    std::string_view Line() const { return m_line; }
    bool Has(unsigned marks) const { return (m_nMarks & marks) != 0; }

    void Next()
    {
        if (m_pos >= m_text.size()) {
            m_bEnded = true;
            return;
        }
        const std::size_t end = m_text.find('\n', m_pos);
        const std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
        m_line = m_text.substr(m_pos, next - m_pos);
        m_pos = next;
        m_bEnded = end == std::string_view::npos;
        m_nMarks = 0;
        for (std::size_t colon = m_line.find(':'); colon != std::string_view::npos;
             colon = m_line.find(':', colon + 1))
            m_nMarks |= MarksAt(m_line, colon);
    }

private:
    std::string_view m_text;
    std::string_view m_line;
    unsigned m_nMarks = 0;
    std::size_t m_pos = 0;
    bool m_bEnded = false;
};

// The line without its line feed; a line without one is left whole.
std::string_view Chop(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    return line;
}

// The chopped line from `offset`; empty when the line is shorter.
std::string_view ValueAt(std::string_view line, std::size_t offset)
{
    const std::string_view chopped = Chop(line);
    return offset < chopped.size() ? chopped.substr(offset) : std::string_view();
}

class ReportParser
{
public:
    ReportParser(std::string_view report, const std::string& context, const std::string& login,
                 const std::function<void(const CUser&)>& onConnection)
        : m_reader(report), m_strContext(context), m_strLogin(login), m_onConnection(onConnection)
    {
    }

    void Parse()
    {
        while (!m_reader.Ended()) {
            if (!FindUser())
                break;
            ReadNames();
            ReadAddresses();
        }
    }

private:
    // Skips to the next user line, following the context headers on the way.
    bool FindUser()
    {
        while (!m_reader.Ended() && !m_reader.Has(kMarkUtilisateur)) {
            if (m_reader.Has(kMarkContexte))
                m_strContext.assign(1, '.').append(ValueAt(m_reader.Line(), kContexteValue));
            m_reader.Next();
        }
        return !m_reader.Ended();
    }

    // The user line, the family-name line and the optional given-name line.
    void ReadNames()
    {
        m_user.m_strMatricule = ValueAt(m_reader.Line(), kMatriculeValue);
        m_user.m_nImage = m_user.m_strMatricule == m_strLogin ? kImageSelf : kImageOther;
        m_reader.Next();
        m_user.m_strNom = ValueAt(m_reader.Line(), kNomValue);
        m_user.m_strNom = Cp850ToCp1252(std::move(m_user.m_strNom));
        m_user.m_strContexte = m_strContext;
        m_reader.Next();
        m_user.m_strPrenom.clear();
        if (m_reader.Has(kMarkPrenom)) {
            m_user.m_strPrenom = ValueAt(m_reader.Line(), kPrenomValue);
            m_user.m_strPrenom = Cp850ToCp1252(std::move(m_user.m_strPrenom));
            m_reader.Next();
        }
    }

    // One record per address line. Names followed at once by an end mark
    // give no record.
    void ReadAddresses()
    {
        while (!m_reader.Ended() && !m_reader.Has(kEndMarks)) {
            while (!m_reader.Ended() && !m_reader.Has(kEndMarks))
                m_reader.Next();
            ReadAddress(m_user.m_strNode);
            if (!m_reader.Ended() && !m_reader.Has(kMarkUtilisateur) && !m_user.m_strNode.empty()) {
                m_onConnection(m_user);
                // An IP line is followed by a line that is not used.
                if (Contains(m_user.m_strNode, "."))
                    m_reader.Next();
            }
        }
    }

    // The address of the current line, into `address`: an IP line, or a
    // network line followed by its node line. Empty for any other line.
    void ReadAddress(std::string& address)
    {
        address.clear();
        if (m_reader.Has(kMarkIp))
            address = ValueAt(m_reader.Line(), kIpValue);
        if (m_reader.Has(kMarkReseau)) {
            address = ValueAt(m_reader.Line(), kReseauValue);
            address += ':';
            m_reader.Next();
            address += ValueAt(m_reader.Line(), kNoeudValue);
        }
    }

    LineReader m_reader;
    std::string m_strContext;
    const std::string& m_strLogin;
    const std::function<void(const CUser&)>& m_onConnection;
    CUser m_user;
};

} // namespace

void ParseReport(std::string_view report, const std::string& context, const std::string& login,
                 const std::function<void(const CUser&)>& onConnection)
{
    ReportParser(report, context, login, onConnection).Parse();
}

std::vector<CUser> ParseReport(std::string_view report, const std::string& context,
                               const std::string& login)
{
    std::vector<CUser> users;
    ParseReport(report, context, login, [&users](const CUser& user) { users.push_back(user); });
    return users;
}
