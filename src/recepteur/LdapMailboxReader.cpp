#include "recepteur/LdapMailboxReader.h"

#include "directory/DirectoryText.h"
#include "ldap/LdapNames.h"
#include "recepteur/MessageText.h"

#include <cstdio>

LdapMailboxReader::LdapMailboxReader(annuaire::Settings settings, std::string matricule,
                                     std::string context)
    : m_settings(std::move(settings)), m_matricule(std::move(matricule)),
      m_context(std::move(context))
{
}

LdapMailboxReader::~LdapMailboxReader() = default;

void LdapMailboxReader::Look()
{
    std::vector<ReceivedMessage> messages;
    const bool read = Use([&](annuaire::Connection& directory) {
        messages.clear();
        for (const annuaire::Message& message : annuaire::ReadMessages(directory, m_userDn)) {
            if (m_closed.Contains(message.dn))
                ForgetOnThisServer(directory, message.dn);
            else
                messages.push_back(AsShown(message));
        }
    });
    emit looked(
        {read ? std::move(messages) : std::vector<ReceivedMessage>(), m_error, IsWatching()});
}

ReceivedMessage LdapMailboxReader::AsShown(const annuaire::Message& message)
{
    return {message.dn,
            message.senderName.empty() ? SenderName(message.sender)
                                       : DisplaySender(message.sender, message.senderName),
            DisplayTime(message.time), Printable(QString::fromUtf8(message.text))};
}

void LdapMailboxReader::Delete(const std::string& id)
{
    m_closed.Add(id);
    Use([&](annuaire::Connection& directory) { annuaire::DeleteMessage(directory, id); });
    emit forgotten(id, m_error);
}

// A message closed through another server that this one still holds: the
// deletion has not reached it yet, or that server was lost before passing it
// on. Deleted here too, so that it never comes back.
void LdapMailboxReader::ForgetOnThisServer(annuaire::Connection& directory, const std::string& dn)
{
    try {
        annuaire::DeleteMessage(directory, dn);
    } catch (const annuaire::Unreachable&) {
        throw;
    } catch (const annuaire::Error&) {
        // Gone meanwhile: replication got there first.
    }
}

bool LdapMailboxReader::ClosedIds::Contains(const std::string& id) const
{
    return m_ids.contains(id);
}

void LdapMailboxReader::ClosedIds::Add(const std::string& id)
{
    if (!m_ids.insert(id).second)
        return;
    m_order.push_back(id);
    if (m_order.size() > kClosedRemembered) {
        m_ids.erase(m_order.front());
        m_order.pop_front();
    }
}

// A server lost in the middle is left for the next one of the list that
// answers, at once and without a word: replicas hold the same messages under
// the same names. Only when none answers is the failure told.
bool LdapMailboxReader::Use(const std::function<void(annuaire::Connection&)>& work)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        annuaire::Connection* directory = Connect();
        if (!directory)
            return false;
        try {
            work(*directory);
            m_error.clear();
            return true;
        } catch (const annuaire::Unreachable& error) {
            if (attempt == 0)
                Drop();
            else
                Fail(error.what());
        } catch (const annuaire::Error& error) {
            Fail(error.what());
            return false;
        }
    }
    return false;
}

annuaire::Connection* LdapMailboxReader::Connect()
{
    if (m_directory)
        return m_directory.get();
    try {
        auto directory = std::make_unique<annuaire::Connection>(m_settings);
        const auto dn = annuaire::FindUserDn(*directory, m_matricule, m_context);
        if (!dn) {
            Fail("Utilisateur " + SafeName(m_matricule) + " inconnu dans l'annuaire.");
            return nullptr;
        }
        m_userDn = *dn;
        m_directory = std::move(directory);
        m_watch = std::make_unique<DirectoryWatch>(m_settings, m_userDn);
        connect(m_watch.get(), &DirectoryWatch::changed, this, &LdapMailboxReader::Look);
    } catch (const annuaire::Error& error) {
        Fail(error.what());
    }
    return m_directory.get();
}

// A connection that failed is dropped: the next look connects again, so a
// server back after a restart is found without restarting the receiver.
void LdapMailboxReader::Fail(const std::string& error)
{
    if (error != m_error)
        std::fprintf(stderr, "veillard-recepteur : %s\n", Cp1252ToUtf8(error).c_str());
    m_error = error;
    Drop();
}

void LdapMailboxReader::Drop()
{
    m_directory.reset();
    // Not deleted at once: the watch's own signal may have led here.
    if (m_watch)
        m_watch.release()->deleteLater();
}

bool LdapMailboxReader::IsWatching() const
{
    return m_watch && m_watch->IsActive();
}

// "Prénom Nom (matricule)" when the directory knows the sender in the
// recipient's organisation, else the matricule alone.
QString LdapMailboxReader::SenderName(const std::string& matricule)
{
    const auto known = m_names.find(matricule);
    if (known != m_names.end())
        return known->second;
    std::string name;
    const auto organisation = m_directory->ContextDn(m_context.substr(m_context.rfind('.') + 1));
    const std::string filter =
        "(&(objectClass=inetOrgPerson)(cn=" + annuaire::EscapeFilterValue(matricule) + "))";
    if (organisation && !matricule.empty()) {
        m_directory->Search(*organisation, annuaire::Scope::Subtree, filter, {"givenName", "sn"},
                            [&name](const annuaire::Entry& entry) {
                                if (name.empty())
                                    name = entry.First("givenName").empty()
                                               ? entry.First("sn")
                                               : entry.First("givenName") + " " + entry.First("sn");
                            });
    }
    const QString result = DisplaySender(matricule, name);
    return m_names.emplace(matricule, result).first->second;
}
