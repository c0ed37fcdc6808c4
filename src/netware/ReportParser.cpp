#include "ReportParser.h"

#include "CodePages.h"
#include "Text.h"

namespace {

// Markers as NLIST prints them in code page 850 (é is 0x82).
constexpr std::string_view kContexte = "Contexte actuel : ";
constexpr std::string_view kUtilisateur = "Utilisateur:";
constexpr std::string_view kPrenom = "Pr\x82nom:";
constexpr std::string_view kIp = "IP:";
constexpr std::string_view kReseau = "R\x82seau:";

// Values start at fixed offsets from the start of their line.
constexpr std::size_t kContexteValue = 18;
constexpr std::size_t kMatriculeValue = 13;
constexpr std::size_t kNomValue = 17;
constexpr std::size_t kPrenomValue = 9;
constexpr std::size_t kIpValue = 14;
constexpr std::size_t kReseauValue = 10;
constexpr std::size_t kNoeudValue = 9;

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

    void Next()
    {
        if (m_pos >= m_text.size()) {
            m_bEnded = true;
            return;
        }
        const std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) {
            m_line = m_text.substr(m_pos);
            m_pos = m_text.size();
            m_bEnded = true;
            return;
        }
        m_line = m_text.substr(m_pos, end + 1 - m_pos);
        m_pos = end + 1;
    }

private:
    std::string_view m_text;
    std::string_view m_line;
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

bool IsEndMark(std::string_view line)
{
    return Contains(line, kIp) || Contains(line, kUtilisateur) || Contains(line, kReseau) ||
           Contains(line, kContexte);
}

class ReportParser
{
public:
    ReportParser(std::string_view report, const std::string& context, const std::string& login)
        : m_reader(report), m_strContext(context), m_strLogin(login)
    {
    }

    std::vector<CUser> Parse()
    {
        while (!m_reader.Ended()) {
            if (!FindUser())
                break;
            ReadNames();
            ReadAddresses();
        }
        return std::move(m_users);
    }

private:
    // Skips to the next user line, following the context headers on the way.
    bool FindUser()
    {
        while (!m_reader.Ended() && !Contains(m_reader.Line(), kUtilisateur)) {
            if (Contains(m_reader.Line(), kContexte))
                m_strContext = "." + std::string(ValueAt(m_reader.Line(), kContexteValue));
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
        m_user.m_strNom = Cp850ToCp1252(std::string(ValueAt(m_reader.Line(), kNomValue)));
        m_user.m_strContexte = m_strContext;
        m_reader.Next();
        m_user.m_strPrenom.clear();
        if (Contains(m_reader.Line(), kPrenom)) {
            m_user.m_strPrenom = Cp850ToCp1252(std::string(ValueAt(m_reader.Line(), kPrenomValue)));
            m_reader.Next();
        }
    }

    // One record per address line. Names followed at once by an end mark
    // give no record.
    void ReadAddresses()
    {
        while (!m_reader.Ended() && !IsEndMark(m_reader.Line())) {
            while (!m_reader.Ended() && !IsEndMark(m_reader.Line()))
                m_reader.Next();
            m_user.m_strNode = ReadAddress();
            if (!m_reader.Ended() && !Contains(m_reader.Line(), kUtilisateur) &&
                !m_user.m_strNode.empty()) {
                m_users.push_back(m_user);
                // An IP line is followed by a line that is not used.
                if (Contains(m_user.m_strNode, "."))
                    m_reader.Next();
            }
        }
    }

    // The address of the current line: an IP line, or a network line followed
    // by its node line. Empty for any other line.
    std::string ReadAddress()
    {
        std::string address;
        const std::string_view line = m_reader.Line();
        if (Contains(line, kIp))
            address = ValueAt(line, kIpValue);
        if (Contains(line, kReseau)) {
            address = ValueAt(line, kReseauValue);
            address += ':';
            m_reader.Next();
            address += ValueAt(m_reader.Line(), kNoeudValue);
        }
        return address;
    }

    LineReader m_reader;
    std::string m_strContext;
    const std::string& m_strLogin;
    CUser m_user;
    std::vector<CUser> m_users;
};

} // namespace

std::vector<CUser> ParseReport(std::string_view report, const std::string& context,
                               const std::string& login)
{
    return ReportParser(report, context, login).Parse();
}
