/*
 * Connects to an LDAP directory and offers the reads and writes the utilities need, plus a mailbox
 * of message entries kept as children of a user's entry. The Connection constructor tries each
 * configured server in turn, and on each one Open runs in a fixed order: it sets TLS, binds, finds
 * the base suffix, and only then raises the answer limit to kTimeLimit. Every failure is thrown:
 * Unreachable when the server is lost, so that the caller or the constructor can move on to
 * another server, and Error for anything else, through Fail. Search reads paged results and passes
 * each entry to a visitor, and the message functions build on Search, Add and Delete.
 */
#include "ldap/Annuaire.h"

#include "ldap/LdapNames.h"
#include "model/Environment.h"
#include "model/Text.h"
#include "netware/Clock.h"

#include <ldap.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>

namespace annuaire {

namespace {

// Seconds any one exchange with the server may take.
constexpr int kTimeLimit = 15;

// Entries per page: no larger than the usual server size limit.
constexpr int kPageSize = 500;

// The blank-separated URIs of a list, in order.
std::vector<std::string> SplitUris(const std::string& list)
{
    std::vector<std::string> uris;
    std::size_t start = 0;
    while ((start = list.find_first_not_of(" \t\n", start)) != std::string::npos) {
        const std::size_t end = std::min(list.find_first_of(" \t\n", start), list.size());
        uris.push_back(list.substr(start, end - start));
        start = end;
    }
    return uris;
}

bool IsLdapUri(std::string_view uri)
{
    return StartsWithNoCase(uri, "ldap://") || StartsWithNoCase(uri, "ldaps://") ||
           StartsWithNoCase(uri, "ldapi://");
}

// The bind DN and password of an owner-only secret file.
std::pair<std::string, std::string> ReadSecret(const std::string& path)
{
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a FIFO
    // before the S_ISREG check can reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        throw Error("Fichier secret de l'annuaire illisible : " + path);
    }
    // The file must belong to the effective user and grant nothing to group or others: mode 0640
    // leaves 040 after the mask and is refused.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        throw Error("Fichier secret de l'annuaire refus\xE9 (il doit n'\xEAtre lisible que par son "
                    "propri\xE9taire) : " +
                    path);
    }
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    // Reading stops once 8192 bytes are held, so the text can run up to one buffer past that
    // limit; n is kept so that a read error is seen afterwards.
    while (text.size() < 8192 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    std::vector<std::string> lines;
    // Only the first two lines are split off and any further lines are ignored. Using <= lets a
    // last line with no newline count: "dn\npw" gives "dn" and "pw", while "dn\n" gives an empty
    // second line and is refused.
    for (std::size_t start = 0; start <= text.size() && lines.size() < 2;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Strips a trailing carriage return, so a file saved with CRLF line ends reads the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    // A read error, a missing line or an empty DN or password all lead to the same message, and
    // nothing of the file's content is shown in it.
    if (n < 0 || lines.size() < 2 || lines[0].empty() || lines[1].empty())
        throw Error("Fichier secret de l'annuaire mal form\xE9 (DN puis mot de passe) : " + path);
    return {lines[0], lines[1]};
}

// libldap tells why it refused a certificate only in its trace: while a
// connection is being made, its TLS lines are kept here to name the reason.
class TlsLog
{
public:
    // The single log is built on first use, and its constructor installs Keep as liblber's print
    // function once for the whole process.
    static TlsLog& Instance()
    {
        static TlsLog log;
        return log;
    }
    // The debug level is set on the global options (a null handle), so the trace is switched on
    // for the whole library until Stop.
    void Start()
    {
        const std::lock_guard lock(m_mutex);
        m_text.clear();
        SetLevel(kTrace);
    }
    std::string Stop()
    {
        const std::lock_guard lock(m_mutex);
        SetLevel(0);
        return m_text;
    }

private:
    // libldap's trace level (LDAP_DEBUG_TRACE of its private headers).
    static constexpr int kTrace = 0x0001;

    // Only routes liblber's trace output to Keep; nothing is traced until Start raises the level.
    TlsLog()
    {
        ber_set_option(nullptr, LBER_OPT_LOG_PRINT_FN, reinterpret_cast<const void*>(&Keep));
    }
    static void SetLevel(int level) { ldap_set_option(nullptr, LDAP_OPT_DEBUG_LEVEL, &level); }
    // Called by liblber for each trace line. Only lines starting "TLS: " are kept, and at most
    // about 4096 bytes of them, so a long handshake cannot grow the text without bound.
    static void Keep(const char* line)
    {
        TlsLog& log = Instance();
        const std::lock_guard lock(log.m_mutex);
        if (std::string_view(line).starts_with("TLS: ") && log.m_text.size() < 4096)
            log.m_text += line;
    }

    std::mutex m_mutex;
    std::string m_text;
};

// Why libldap refused the server's certificate, in French, from its log;
// empty when the log names no certificate fault.
std::string CertificateFault(const std::string& log)
{
    // A name mismatch is checked first, so it is reported even when the trace holds other faults
    // as well.
    if (log.find("does not match common name") != std::string::npos)
        return "il ne porte pas le nom du serveur";
    const std::string untrusted = "peer cert untrusted or revoked (0x";
    const auto at = log.find(untrusted);
    if (at == std::string::npos) {
        // GnuTLS could not read or write: the server hung up or stopped
        // answering, which is no fault of its certificate.
        const bool lost = log.find("Error in the pull function") != std::string::npos ||
                          log.find("Error in the push function") != std::string::npos;
        // With no trace at all, or with only a pull or push failure, the result is empty so that
        // the caller classifies the failure from its return code.
        return log.empty() || lost ? "" : "n\xE9gociation TLS impossible";
    }
    // Reads the hex status that follows "0x": "(0x42)" gives 0x42.
    const unsigned long status = std::strtoul(log.c_str() + at + untrusted.size(), nullptr, 16);
    // GnuTLS's verification flags.
    const std::pair<unsigned long, const char*> reasons[] = {
        {0x40, "autorit\xE9 de certification inconnue (TLS_CACERT ou VEILLARD_ANNUAIRE_CA)"},
        {0x20, "certificat r\xE9voqu\xE9"},
        {0x80, "sign\xE9 par un certificat qui n'est pas une autorit\xE9"},
        {0x400, "certificat expir\xE9"},
        {0x200, "certificat pas encore valide"},
        {0x100, "algorithme de signature trop faible"},
    };
    // The table order decides between several set flags: 0x42 carries 0x40, so the unknown
    // authority is named.
    for (const auto& [flag, reason] : reasons)
        if (status & flag)
            return reason;
    // The status carries none of the listed flags.
    return "certificat non v\xE9rifiable";
}

// A message's name: its time, then random hex so that two at once differ.
std::string NewMessageId(const std::string& time)
{
    // Seeded once per process from random_device, so two processes writing in the same second
    // still draw different suffixes.
    static std::mt19937_64 random{std::random_device{}()};
    char hex[17];
    // Writes 16 zero-padded hex digits, which fit in the 17-byte buffer together with the
    // terminating nul.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random()));
    return time + "-" + hex;
}

// The entry's DN and attributes, read in one pass over the message: the
// values point into it until they are copied.
Entry ReadEntry(LDAP* ld, LDAPMessage* message)
{
    Entry entry;
    BerElement* ber = nullptr;
    berval dn{};
    // If the DN cannot be read, the entry comes back with an empty DN and no attributes.
    if (ldap_get_dn_ber(ld, message, &ber, &dn) != LDAP_SUCCESS)
        return entry;
    entry.dn.assign(dn.bv_val, dn.bv_len);
    berval name{};
    BerVarray values = nullptr;
    // The loop ends on an error or when no attribute is left, which ldap_get_attribute_ber signals
    // with a null name.
    while (ldap_get_attribute_ber(ld, message, ber, &name, &values) == LDAP_SUCCESS &&
           name.bv_val) {
        std::vector<std::string> texts;
        for (BerVarray v = values; v && v->bv_val; ++v)
            texts.emplace_back(v->bv_val, v->bv_len);
        // The value array is freed on each pass, once its values have been copied into texts.
        ber_memfree(values);
        values = nullptr;
        entry.attributes.emplace_back(std::string(name.bv_val, name.bv_len), std::move(texts));
    }
    // Freed with 0 because the BER buffer belongs to the message, which the caller frees.
    ber_free(ber, 0);
    return entry;
}

// An LDAPMod array and copies of everything it points at.
class Mods
{
public:
    // Only copies are stored here; the pointers are built later by Get, so Add must not be called
    // once Get's array is in use, since a push could move the strings it points into.
    void Add(int operation, const std::string& attribute, const std::vector<std::string>& values)
    {
        m_attributes.push_back(attribute);
        m_values.push_back(values);
        m_operations.push_back(operation);
    }

    // Rebuilds every pointer array on each call, pointing into this object's own members, so the
    // array stays valid only while this Mods lives and is left unchanged.
    LDAPMod** Get()
    {
        // The outer vectors are sized before any address is taken, so &m_mods[i] and the inner
        // vectors stay where they are while the loop runs.
        m_bervals.assign(m_values.size(), {});
        m_valuePointers.assign(m_values.size(), {});
        m_mods.assign(m_values.size(), LDAPMod{});
        m_modPointers.clear();
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            for (std::string& v : m_values[i])
                m_bervals[i].push_back(berval{static_cast<ber_len_t>(v.size()), v.data()});
            for (berval& v : m_bervals[i])
                m_valuePointers[i].push_back(&v);
            m_valuePointers[i].push_back(nullptr);
            // LDAP_MOD_BVALUES makes libldap read mod_bvalues with explicit lengths, so values are
            // not cut at an embedded nul. A mod whose value list holds only the null terminator
            // deletes the whole attribute.
            m_mods[i].mod_op = m_operations[i] | LDAP_MOD_BVALUES;
            m_mods[i].mod_type = m_attributes[i].data();
            m_mods[i].mod_bvalues = m_valuePointers[i].data();
            m_modPointers.push_back(&m_mods[i]);
        }
        m_modPointers.push_back(nullptr);
        return m_modPointers.data();
    }

private:
    std::vector<std::string> m_attributes;
    std::vector<std::vector<std::string>> m_values;
    std::vector<int> m_operations;
    std::vector<std::vector<berval>> m_bervals;
    std::vector<std::vector<berval*>> m_valuePointers;
    std::vector<LDAPMod> m_mods;
    std::vector<LDAPMod*> m_modPointers;
};

// Whether the leaf of a user's DN is `matricule` itself, letter case
// aside: the directory's matching also ignores blanks around and inside a
// name, which the network folder does not.
bool NamesMatricule(const std::string& dn, std::string_view matricule)
{
    // The front RDN is the leaf: "cn=AB12,ou=x,dc=y" names matricule "ab12".
    const auto rdns = ParseDn(dn);
    return rdns && !rdns->empty() && EqualNoCase(rdns->front().value, matricule);
}

struct Sender
{
    std::string matricule;
    std::string name;
};

// The user who bound as `creatorDn`; nullopt when that is no user's entry
// (the administrator, or a server that does not say).
std::optional<Sender> SenderOf(Connection& directory, const std::string& creatorDn)
{
    const auto rdns = ParseDn(creatorDn);
    // Only a DN whose leaf is a cn is looked up; anything else, an empty DN included, is taken as
    // no user.
    if (creatorDn.empty() || !rdns || rdns->empty() || !EqualNoCase(rdns->front().type, "cn"))
        return std::nullopt;
    std::optional<Sender> sender;
    try {
        // A base search with a person filter calls the visitor only when that entry is a person,
        // so another kind of entry leaves sender as nullopt.
        directory.Search(
            creatorDn, Scope::Base, "(objectClass=inetOrgPerson)", {"givenName", "sn"},
            [&](const Entry& e) {
                const std::string given = e.First("givenName");
                const std::string family = e.First("sn");
                // Given name "Anne" with sn "Roy" gives "Anne Roy"; with no given name, the family
                // name alone is used.
                sender = Sender{rdns->front().value, given.empty() ? family : given + " " + family};
            });
    } catch (const Unreachable&) {
        throw; // a lost server ends the read, to be made through another
    } catch (const Error&) {
        // Unreadable: the matricule of the DN alone.
        sender = Sender{rdns->front().value, ""};
    }
    return sender;
}

} // namespace

std::optional<Settings> Settings::FromEnvironment()
{
    // A variable that is not set reads as empty; only an empty URI means that no directory is
    // configured.
    const auto env = [](const char* name) { return ProcessEnv(name).value_or(""); };
    Settings settings{env("VEILLARD_ANNUAIRE"), env("VEILLARD_ANNUAIRE_BASE"),
                      env("VEILLARD_ANNUAIRE_SECRET"), env("VEILLARD_ANNUAIRE_CA")};
    if (settings.uri.empty())
        return std::nullopt;
    return settings;
}

std::vector<std::string> Settings::Uris() const
{
    // A value that is only blanks is kept as it stands, so that the Connection constructor rejects
    // it by name.
    std::vector<std::string> uris = SplitUris(uri);
    if (uris.empty())
        uris.push_back(uri);
    return uris;
}

const std::vector<std::string>& Entry::Values(std::string_view name) const
{
    // The empty static lets a reference be returned for a missing attribute; the first attribute
    // matched without regard to case wins.
    static const std::vector<std::string> none;
    for (const auto& [attribute, values] : attributes)
        if (EqualNoCase(attribute, name))
            return values;
    return none;
}

std::string Entry::First(std::string_view name) const
{
    const auto& values = Values(name);
    return values.empty() ? std::string() : values.front();
}

void IgnoreBrokenPipes()
{
    // This is process-wide: writing to a socket the server has closed then fails with EPIPE
    // instead of killing the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

Connection::Connection(const Settings& settings)
{
    const std::vector<std::string> uris = settings.Uris();
    // Every URI is checked before any server is contacted, so one bad entry fails the whole list
    // at once.
    for (const std::string& uri : uris)
        if (!IsLdapUri(uri))
            throw Error("VEILLARD_ANNUAIRE n'est pas une adresse ldap://, ldaps:// ou ldapi:// : " +
                        uri);
    // Servers replicating each other: the first that answers serves.
    std::string failed;
    for (const std::string& uri : uris) {
        try {
            // Each server but the last gets the shorter kAnswerSeconds, and the last gets the full
            // kTimeLimit.
            Open(uri, settings, &uri == &uris.back() ? kTimeLimit : kAnswerSeconds);
            return;
        } catch (const Unreachable&) {
            failed += (failed.empty() ? "" : ", ") + uri;
        }
    }
    throw Unreachable("Annuaire injoignable : " + failed);
}

void Connection::Open(const std::string& uri, const Settings& settings, int answerLimit)
{
    m_uri = uri;
    if (ldap_initialize(&m_ld, m_uri.c_str()) != LDAP_SUCCESS || !m_ld)
        throw Error("Adresse de l'annuaire invalide : " + m_uri);
    const int version = LDAP_VERSION3;
    // The short limit applies only while connecting, binding and finding the suffix; every later
    // exchange gets kTimeLimit.
    const timeval answer{answerLimit, 0};
    const timeval limit{kTimeLimit, 0};
    ldap_set_option(m_ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    ldap_set_option(m_ld, LDAP_OPT_NETWORK_TIMEOUT, &answer);
    ldap_set_option(m_ld, LDAP_OPT_TIMEOUT, &answer);
    // Referrals are not chased, so every request stays with the server that was bound.
    ldap_set_option(m_ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    try {
        if (!StartsWithNoCase(m_uri, "ldapi://"))
            SetUpTls(settings.caFile);
        Bind(settings);
        FindSuffix(settings.base, answerLimit);
        ldap_set_option(m_ld, LDAP_OPT_NETWORK_TIMEOUT, &limit);
        ldap_set_option(m_ld, LDAP_OPT_TIMEOUT, &limit);
    } catch (...) {
        ldap_unbind_ext_s(m_ld, nullptr, nullptr);
        m_ld = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    ldap_unbind_ext_s(m_ld, nullptr, nullptr);
}

// The server's certificate is always checked, against `caFile` when it is
// given, else against ldap.conf's TLS_CACERT.
void Connection::SetUpTls(const std::string& caFile)
{
    // DEMAND makes the handshake fail unless the server's certificate checks out; client 0 asks
    // NEWCTX for a client context.
    const int demand = LDAP_OPT_X_TLS_DEMAND;
    const int client = 0;
    ldap_set_option(m_ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
    if (!caFile.empty())
        ldap_set_option(m_ld, LDAP_OPT_X_TLS_CACERTFILE, caFile.c_str());
    // NEWCTX builds the handle's TLS context from the options set just before; a failure is raised
    // only when a CA file was given, since then that file is the likely cause.
    if (ldap_set_option(m_ld, LDAP_OPT_X_TLS_NEWCTX, &client) != LDAP_OPT_SUCCESS &&
        !caFile.empty())
        throw Error("Autorit\xE9 de certification illisible (VEILLARD_ANNUAIRE_CA) : " + caFile);
}

// Over ldap://, asks for an encrypted connection before a password is sent.
void Connection::StartTls()
{
    // The trace is captured around the handshake alone, so that CertificateFault reads only its
    // lines.
    TlsLog::Instance().Start();
    const int rc = ldap_start_tls_s(m_ld, nullptr, nullptr);
    const std::string log = TlsLog::Instance().Stop();
    if (rc == LDAP_SUCCESS)
        return;
    // A certificate fault is checked before the return code, so a refused certificate is not
    // reported as an unreachable server.
    const std::string fault = CertificateFault(log);
    if (!fault.empty())
        throw Error("certificat du serveur refus\xE9 : " + fault + " (" + m_uri + ")");
    // Any other failure means the server would not encrypt, and the bind is then never tried, so
    // the password is never sent in the clear.
    if (rc == LDAP_SERVER_DOWN || rc == LDAP_TIMEOUT || rc == LDAP_CONNECT_ERROR)
        throw Unreachable("Annuaire injoignable : " + m_uri);
    throw Error("L'annuaire " + m_uri +
                " ne propose pas StartTLS : mot de passe non envoy\xE9 en clair (ldaps:// ou "
                "ldapi://)");
}

void Connection::Bind(const Settings& settings)
{
    int rc = LDAP_SUCCESS;
    if (settings.secretFile.empty()) {
        if (!StartsWithNoCase(m_uri, "ldapi://"))
            throw Error("Pas d'identifiants pour l'annuaire " + m_uri +
                        " : VEILLARD_ANNUAIRE_SECRET");
        berval none{0, const_cast<char*>("")};
        rc = ldap_sasl_bind_s(m_ld, nullptr, "EXTERNAL", &none, nullptr, nullptr, nullptr);
    } else {
        // The secret file is read before StartTLS, so a bad file fails without touching the
        // network.
        auto [dn, password] = ReadSecret(settings.secretFile);
        if (StartsWithNoCase(m_uri, "ldap://"))
            StartTls();
        const bool ldaps = StartsWithNoCase(m_uri, "ldaps://");
        if (ldaps)
            TlsLog::Instance().Start();
        berval secret{static_cast<ber_len_t>(password.size()), password.data()};
        rc = ldap_sasl_bind_s(m_ld, dn.c_str(), LDAP_SASL_SIMPLE, &secret, nullptr, nullptr,
                              nullptr);
        // Wipes this local copy of the password as soon as the bind has used it.
        std::fill(password.begin(), password.end(), '\0');
        // Over ldaps://, a refused certificate ends the connection before the bind.
        const std::string fault = ldaps ? CertificateFault(TlsLog::Instance().Stop()) : "";
        // A certificate fault counts only when the bind failed.
        if (rc != LDAP_SUCCESS && !fault.empty())
            throw Error("certificat du serveur refus\xE9 : " + fault + " (" + m_uri + ")");
    }
    // Nothing of the secret file is told: its lines may be swapped.
    switch (rc) {
    case LDAP_SUCCESS:
        return;
    case LDAP_SERVER_DOWN:
    case LDAP_CONNECT_ERROR:
    case LDAP_TIMEOUT:
        throw Unreachable("Annuaire injoignable : " + m_uri);
    // All authentication refusals share one message.
    case LDAP_INVALID_CREDENTIALS:
    case LDAP_INAPPROPRIATE_AUTH:
    case LDAP_INVALID_DN_SYNTAX:
    case LDAP_AUTH_METHOD_NOT_SUPPORTED:
    case LDAP_STRONG_AUTH_REQUIRED:
    case LDAP_UNWILLING_TO_PERFORM:
        throw Error("Identifiants refus\xE9s par l'annuaire " + m_uri);
    default:
        // Fail throws for each code, so the switch never falls off its end.
        Fail(rc, "connexion");
    }
}

void Connection::FindSuffix(const std::string& configured, int seconds)
{
    std::string base = configured;
    // With no configured base, the root entry is asked for its naming contexts, at most one entry
    // and within the short connection limit.
    if (base.empty()) {
        // The first naming context the server's root entry names.
        LDAPMessage* result = nullptr;
        char naming[] = "namingContexts";
        char* attributes[] = {naming, nullptr};
        timeval limit{seconds, 0};
        const int rc = ldap_search_ext_s(m_ld, "", LDAP_SCOPE_BASE, "(objectClass=*)", attributes,
                                         0, nullptr, nullptr, &limit, 1, &result);
        // Only the first namingContexts value is used.
        if (rc == LDAP_SUCCESS)
            if (LDAPMessage* root = ldap_first_entry(m_ld, result))
                base = ReadEntry(m_ld, root).First("namingContexts");
        ldap_msgfree(result);
        // A missing root entry is not fatal here: it leaves base empty, which raises the
        // VEILLARD_ANNUAIRE_BASE error just below.
        if (rc != LDAP_SUCCESS && rc != LDAP_NO_SUCH_OBJECT)
            Fail(rc, "contexte de nommage");
        if (base.empty())
            throw Error("L'annuaire " + m_uri +
                        " ne donne pas de contexte de nommage : VEILLARD_ANNUAIRE_BASE");
    }
    const auto suffix = SuffixOf(base);
    if (!suffix)
        throw Error("Base de l'annuaire invalide : " + base);
    // The base and suffix are stored only once the suffix has parsed.
    m_base = base;
    m_suffix = *suffix;
}

std::optional<std::string> Connection::ContextDn(std::string_view context) const
{
    return annuaire::ContextDn(context, m_suffix);
}

std::optional<std::string> Connection::ContextName(std::string_view dn) const
{
    return annuaire::ContextName(dn, m_suffix);
}

void Connection::Fail(int code, const std::string& what) const
{
    // The same three codes mark a lost server everywhere, and only they make the constructor try
    // another server.
    if (code == LDAP_SERVER_DOWN || code == LDAP_CONNECT_ERROR || code == LDAP_TIMEOUT)
        throw Unreachable("L'annuaire ne r\xE9pond plus : " + m_uri);
    if (code == LDAP_INSUFFICIENT_ACCESS)
        throw Error("Droits insuffisants dans l'annuaire : " + what);
    throw Error("Erreur de l'annuaire (" + std::to_string(code) + ", " + ldap_err2string(code) +
                ") : " + what);
}

int Connection::RequestPage(const std::string& base, int scope, const std::string& filter,
                            char** attributes, const berval& cookie)
{
    LDAPControl* page = nullptr;
    // Criticality 1 makes the server either page the results or refuse the search; the first page
    // sends an empty cookie.
    int rc = ldap_create_page_control(m_ld, kPageSize, const_cast<berval*>(&cookie), 1, &page);
    if (rc != LDAP_SUCCESS)
        Fail(rc, "pagination");
    LDAPControl* controls[] = {page, nullptr};
    timeval limit{kTimeLimit, 0};
    int id = -1;
    rc = ldap_search_ext(m_ld, base.c_str(), scope, filter.c_str(), attributes, 0, controls,
                         nullptr, &limit, LDAP_NO_LIMIT, &id);
    // The control is freed once the request has been sent.
    ldap_control_free(page);
    if (rc != LDAP_SUCCESS)
        Fail(rc, "recherche sous " + base);
    return id;
}

bool Connection::Search(const std::string& base, Scope scope, const std::string& filter,
                        const std::vector<std::string>& attributes,
                        const std::function<void(const Entry&)>& visit)
{
    std::vector<char*> names;
    for (const std::string& a : attributes)
        names.push_back(const_cast<char*>(a.c_str()));
    names.push_back(nullptr);
    // An empty attribute list sends a null list, which asks for all user attributes.
    char** wanted = attributes.empty() ? nullptr : names.data();
    const int ldapScope = scope == Scope::Base       ? LDAP_SCOPE_BASE
                          : scope == Scope::OneLevel ? LDAP_SCOPE_ONELEVEL
                                                     : LDAP_SCOPE_SUBTREE;
    int id = RequestPage(base, ldapScope, filter, wanted, berval{0, nullptr});
    for (;;) {
        LDAPMessage* result = nullptr;
        timeval limit{kTimeLimit, 0};
        // LDAP_MSG_ALL waits for the whole page, all its entries and the final result; 0 means the
        // limit ran out, which is treated as a timeout.
        const int got = ldap_result(m_ld, id, LDAP_MSG_ALL, &limit, &result);
        int code = got == 0 ? LDAP_TIMEOUT : LDAP_SUCCESS;
        if (got < 0) {
            ldap_get_option(m_ld, LDAP_OPT_RESULT_CODE, &code);
            // A lost connection never ends the listing as if it were whole.
            if (code == LDAP_SUCCESS)
                code = LDAP_SERVER_DOWN;
        }
        LDAPControl** returned = nullptr;
        if (got > 0) {
            const int parsed =
                ldap_parse_result(m_ld, result, &code, nullptr, nullptr, nullptr, &returned, 0);
            // A result that cannot be parsed fails with the parse error in place of the server's
            // code.
            code = parsed != LDAP_SUCCESS ? parsed : code;
        }
        berval cookie{0, nullptr};
        // With no paging control in the reply, the cookie stays empty, so the listing ends after
        // this page.
        if (LDAPControl* answer = ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, returned, nullptr)) {
            ber_int_t estimate = 0;
            ldap_parse_pageresponse_control(m_ld, answer, &estimate, &cookie);
        }
        ldap_controls_free(returned);
        if (code != LDAP_SUCCESS) {
            ber_memfree(cookie.bv_val);
            ldap_msgfree(result);
            // A base that does not exist gives false, and every other failure throws through Fail.
            if (code == LDAP_NO_SUCH_OBJECT)
                return false;
            Fail(code, "recherche sous " + base);
        }
        // The next page is asked for before this one is read, so that the
        // server works while we do.
        const bool more = cookie.bv_len > 0;
        // If asking for the next page fails, this page's cookie and result are freed before the
        // exception goes on.
        try {
            if (more)
                id = RequestPage(base, ldapScope, filter, wanted, cookie);
        } catch (...) {
            ber_memfree(cookie.bv_val);
            ldap_msgfree(result);
            throw;
        }
        ber_memfree(cookie.bv_val);
        for (LDAPMessage* e = ldap_first_entry(m_ld, result); e; e = ldap_next_entry(m_ld, e))
            visit(ReadEntry(m_ld, e));
        ldap_msgfree(result);
        // An empty cookie marks the last page, and the listing returns true only once it has been
        // read.
        if (!more)
            return true;
    }
}

bool Connection::Exists(const std::string& dn)
{
    // "1.1" asks for no attributes: true when the entry exists, false when it does not, and any
    // other failure throws.
    return Search(dn, Scope::Base, "(objectClass=*)", {"1.1"}, [](const Entry&) {});
}

void Connection::Add(
    const std::string& dn,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& attributes)
{
    Mods mods;
    for (const auto& [name, values] : attributes)
        mods.Add(LDAP_MOD_ADD, name, values);
    const int rc = ldap_add_ext_s(m_ld, dn.c_str(), mods.Get(), nullptr, nullptr);
    if (rc != LDAP_SUCCESS)
        Fail(rc, "ajout de " + dn);
}

void Connection::Modify(const std::string& dn, int operation, const std::string& attribute,
                        const std::string& value)
{
    Mods mods;
    mods.Add(operation, attribute, {value});
    const int rc = ldap_modify_ext_s(m_ld, dn.c_str(), mods.Get(), nullptr, nullptr);
    // Adding a value already present, or deleting a missing one, counts as done, so a change
    // repeated twice does not fail.
    const bool already = (operation == LDAP_MOD_ADD && rc == LDAP_TYPE_OR_VALUE_EXISTS) ||
                         (operation == LDAP_MOD_DELETE && rc == LDAP_NO_SUCH_ATTRIBUTE);
    if (rc != LDAP_SUCCESS && !already)
        Fail(rc, "modification de " + dn);
}

void Connection::AddValue(const std::string& dn, const std::string& attribute,
                          const std::string& value)
{
    Modify(dn, LDAP_MOD_ADD, attribute, value);
}

void Connection::RemoveValue(const std::string& dn, const std::string& attribute,
                             const std::string& value)
{
    Modify(dn, LDAP_MOD_DELETE, attribute, value);
}

void Connection::Replace(const std::string& dn, const std::string& attribute,
                         const std::string& value)
{
    Modify(dn, LDAP_MOD_REPLACE, attribute, value);
}

bool Connection::ChangeValues(const std::string& dn, const std::string& attribute,
                              const std::vector<std::string>& remove,
                              const std::vector<std::string>& add)
{
    Mods mods;
    // Both changes go in one modify request, which the server applies whole or not at all.
    if (!remove.empty())
        mods.Add(LDAP_MOD_DELETE, attribute, remove);
    if (!add.empty())
        mods.Add(LDAP_MOD_ADD, attribute, add);
    const int rc = ldap_modify_ext_s(m_ld, dn.c_str(), mods.Get(), nullptr, nullptr);
    // False when a value to remove is missing or a value to add is already there; the server then
    // changes nothing.
    if (rc == LDAP_NO_SUCH_ATTRIBUTE || rc == LDAP_TYPE_OR_VALUE_EXISTS)
        return false;
    if (rc != LDAP_SUCCESS)
        Fail(rc, "modification de " + dn);
    return true;
}

void Connection::Delete(const std::string& dn)
{
    const int rc = ldap_delete_ext_s(m_ld, dn.c_str(), nullptr, nullptr);
    if (rc != LDAP_SUCCESS)
        Fail(rc, "suppression de " + dn);
}

std::string Connection::LocalAddress() const
{
    int fd = -1;
    // Asks libldap for the socket of the connection; without one, the address is empty.
    if (ldap_get_option(m_ld, LDAP_OPT_DESC, &fd) != LDAP_OPT_SUCCESS || fd < 0)
        return {};
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (local.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&local);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    } else if (local.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&local);
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            ::inet_ntop(AF_INET, in6->sin6_addr.s6_addr + 12, text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    }
    // Any other address family leaves the text empty.
    return text;
}

std::optional<std::string> FindUserDn(Connection& directory, std::string_view matricule,
                                      std::string_view context)
{
    // An unknown container or an empty matricule gives nullopt without any search.
    const auto container = directory.ContextDn(context);
    if (!container || matricule.empty())
        return std::nullopt;
    std::optional<std::string> found;
    // Only the container's direct children are searched, and the matricule is escaped before it
    // goes into the filter.
    directory.Search(*container, Scope::OneLevel,
                     "(&(objectClass=inetOrgPerson)(cn=" + EscapeFilterValue(matricule) + "))",
                     {"1.1"}, [&](const Entry& e) {
                         // The server's filter match is looser, so only the first entry whose leaf
                         // equals the matricule is kept; a missing container leaves nullopt.
                         if (!found && NamesMatricule(e.dn, matricule))
                             found = e.dn;
                     });
    return found;
}

std::string DeliverMessage(Connection& directory, const std::string& recipientDn,
                           std::string_view sender, std::string_view text)
{
    // The time is written in the compact generalized-time form, which also starts the message's
    // name.
    const std::string time = FormatTime(SystemClock().Seconds(), "%Y%m%d%H%M%SZ", true);
    const std::string id = NewMessageId(time);
    // The message becomes a child entry of the recipient, named by its escaped id.
    const std::string dn = std::string(kMessageId) + "=" + EscapeDnValue(id) + "," + recipientDn;
    std::vector<std::pair<std::string, std::vector<std::string>>> attributes = {
        {"objectClass", {kMessageClass}},
        {kMessageId, {id}},
        {kTime, {time}},
        {kText, {std::string(text)}},
    };
    // With no sender, the sender attribute is left out instead of being stored empty.
    if (!sender.empty())
        attributes.push_back({kSender, {std::string(sender)}});
    directory.Add(dn, attributes);
    return dn;
}

std::vector<Message> ReadMessages(Connection& directory, const std::string& userDn)
{
    std::vector<Message> messages;
    std::vector<std::string> creators;
    directory.Search(userDn, Scope::OneLevel, std::string("(objectClass=") + kMessageClass + ")",
                     {kSender, kTime, kText, kMessageId, "creatorsName", "createTimestamp"},
                     [&](const Entry& e) {
                         // The server's createTimestamp is preferred to the stored time, which is
                         // used only when the server gives none.
                         const std::string created = e.First("createTimestamp");
                         messages.push_back({e.dn, e.First(kSender), "",
                                             created.empty() ? e.First(kTime) : created,
                                             e.First(kText)});
                         // creators runs parallel to messages, one entry per message, so index i
                         // pairs them.
                         creators.push_back(e.First("creatorsName"));
                     });
    // Each distinct creator DN is looked up once, nullopt results included, so many messages from
    // one sender cost one search.
    std::map<std::string, std::optional<Sender>> senders;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        auto known = senders.find(creators[i]);
        if (known == senders.end())
            known = senders.emplace(creators[i], SenderOf(directory, creators[i])).first;
        // The user who actually bound replaces the stored sender; when no user is known, the
        // stored value is kept.
        if (known->second) {
            messages[i].sender = known->second->matricule;
            messages[i].senderName = known->second->name;
        }
    }
    // Messages of the same second keep the server's order.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const Message& a, const Message& b) { return a.time < b.time; });
    return messages;
}

void DeleteMessage(Connection& directory, const std::string& messageDn)
{
    // Deletes the message entry by its DN; any failure is raised through Fail.
    directory.Delete(messageDn);
}

} // namespace annuaire
