#pragma once

#include "Annuaire.h"

#include <QObject>
#include <QTimer>

#include <ctime>
#include <memory>
#include <string>

// Keeps the logon's session live in the LDAP directory while the receiver
// runs: its connection is stamped again several times within each limit,
// and sooner after a failure, so that a directory back from an outage hears
// of it at once. The address is the one this machine uses to reach the
// directory, as `veillard-connexion ouvrir` registers it.
class SessionKeeper final : public QObject
{
    Q_OBJECT

public:
    SessionKeeper(annuaire::Settings settings, std::string matricule, std::string context,
                  QObject* parent = nullptr);
    ~SessionKeeper() override;

    // Stamps the connection now; false when it could not. Without an
    // address the report can carry (over ldapi://) it gives up for good.
    bool Refresh();
    bool IsActive() const { return m_timer.isActive(); }
    // The address kept; empty until the first success.
    const std::string& Address() const { return m_address; }

private:
    void Connect();
    void Fail(const std::string& error);

    annuaire::Settings m_settings;
    std::string m_matricule;
    std::string m_context;
    std::time_t m_limit;
    std::unique_ptr<annuaire::Connection> m_directory;
    std::string m_userDn;
    std::string m_address;
    std::string m_error;
    bool m_addressUnknown = false;
    QTimer m_timer;
};
