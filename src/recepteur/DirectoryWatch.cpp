#include "recepteur/DirectoryWatch.h"

#include "ldap/Annuaire.h"

#include <ldap.h>

namespace {

// The sync request control: refreshAndPersist, critical, so that a server
// without it refuses the search rather than answer it once.
LDAPControl* SyncRequest()
{
    BerElement* ber = ber_alloc_t(LBER_USE_DER);
    if (!ber)
        return nullptr;
    LDAPControl* control = nullptr;
    berval value{};
    if (ber_printf(ber, "{e}", static_cast<ber_int_t>(LDAP_SYNC_REFRESH_AND_PERSIST)) != -1 &&
        ber_flatten2(ber, &value, 0) == 0)
        ldap_control_create(LDAP_CONTROL_SYNC, 1, &value, 1, &control);
    ber_free(ber, 1);
    return control;
}

} // namespace

DirectoryWatch::DirectoryWatch(const annuaire::Settings& settings, const std::string& dn,
                               QObject* parent)
    : QObject(parent)
{
    try {
        m_connection = std::make_unique<annuaire::Connection>(settings);
    } catch (const annuaire::Error&) {
        return;
    }
    Start(dn);
}

DirectoryWatch::~DirectoryWatch()
{
    Stop();
}

void DirectoryWatch::Start(const std::string& dn)
{
    LDAP* ld = m_connection->Handle();
    LDAPControl* control = SyncRequest();
    if (!control)
        return;
    LDAPControl* controls[] = {control, nullptr};
    char noAttributes[] = "1.1";
    char* attributes[] = {noAttributes, nullptr};
    const int rc = ldap_search_ext(ld, dn.c_str(), LDAP_SCOPE_ONELEVEL, "(objectClass=*)",
                                   attributes, 0, controls, nullptr, nullptr, 0, &m_msgid);
    ldap_control_free(control);
    ber_socket_t fd = -1;
    if (rc != LDAP_SUCCESS || ldap_get_option(ld, LDAP_OPT_DESC, &fd) != LDAP_OPT_SUCCESS || fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &DirectoryWatch::Read);
    // A server without the control answers at once: find out now.
    Read();
}

// Reads every message the server has sent, without waiting: entries and
// intermediate messages are changes (or the first look's entries); a search
// result means the search has ended, refused or cut.
void DirectoryWatch::Read()
{
    bool change = false;
    while (m_notifier) {
        timeval now{0, 0};
        LDAPMessage* message = nullptr;
        const int type = ldap_result(m_connection->Handle(), m_msgid, LDAP_MSG_ONE, &now, &message);
        if (message)
            ldap_msgfree(message);
        if (type == 0)
            break;
        if (type == LDAP_RES_SEARCH_ENTRY || type == LDAP_RES_INTERMEDIATE) {
            change = true;
        } else {
            // Ended, refused, or -1 when the server is lost: a look now
            // finds out, and moves to another server if there is one.
            // Entries read before the end keep their change.
            change = change || type < 0;
            Stop();
        }
    }
    if (change)
        emit changed();
}

void DirectoryWatch::Stop()
{
    if (m_notifier && m_msgid >= 0)
        ldap_abandon_ext(m_connection->Handle(), m_msgid, nullptr, nullptr);
    m_notifier.reset();
}
