#include "recepteur/SessionStamper.h"

#include "directory/DirectoryText.h"
#include "ldap/Sessions.h"
#include "netware/ConnectionStamp.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Seconds between two stamps when the last one failed, at most.
constexpr std::time_t kRetrySeconds = 5;

} // namespace

SessionStamper::SessionStamper(annuaire::Settings settings, std::string matricule,
                               std::string context)
    : m_settings(std::move(settings)), m_matricule(std::move(matricule)),
      m_context(std::move(context)), m_limit(ConnectionLimit())
{
    connect(&m_timer, &QTimer::timeout, this, &SessionStamper::Stamp);
}

SessionStamper::~SessionStamper() = default;

void SessionStamper::Stamp()
{
    // A timer takes whole milliseconds in an int: a limit of months is cut.
    constexpr std::time_t kLongestPeriod = std::numeric_limits<int>::max() / 1000;
    const std::time_t period = std::clamp<std::time_t>(m_limit / 4, 1, kLongestPeriod);
    try {
        Connect();
        annuaire::KeepConnection(*m_directory, m_userDn, m_address, std::time(nullptr), m_limit);
        m_error.clear();
        m_timer.start(static_cast<int>(period * 1000));
        emit stamped(m_address);
    } catch (const annuaire::Error& error) {
        Fail(error.what());
        // Without an address (over ldapi://) there is nothing to keep.
        if (m_addressUnknown) {
            m_timer.stop();
            emit gaveUp();
        } else {
            m_timer.start(static_cast<int>(std::min(period, kRetrySeconds) * 1000));
        }
    }
}

void SessionStamper::Connect()
{
    if (m_directory)
        return;
    auto directory = std::make_unique<annuaire::Connection>(m_settings);
    const auto dn = annuaire::FindUserDn(*directory, m_matricule, m_context);
    if (!dn)
        throw annuaire::Error("Utilisateur " + SafeName(m_matricule) + " inconnu dans l'annuaire.");
    // The address stays the one first found, should the route change.
    const std::string address = m_address.empty() ? directory->LocalAddress() : m_address;
    m_addressUnknown = !IsSessionAddress(address);
    if (m_addressUnknown)
        throw annuaire::Error("Adresse de la session inconnue sur " + directory->Uri() +
                              " : la session n'est pas tenue active.");
    m_userDn = *dn;
    m_address = address;
    m_directory = std::move(directory);
}

// A connection that failed is dropped: the next stamp connects again.
void SessionStamper::Fail(const std::string& error)
{
    if (error != m_error)
        std::fprintf(stderr, "veillard-recepteur : %s\n", Cp1252ToUtf8(error).c_str());
    m_error = error;
    m_directory.reset();
}
