#pragma once

#include "ldap/Annuaire.h"

#include <QObject>
#include <QTimer>

#include <ctime>
#include <memory>
#include <string>

// The network side of the session keeper, meant for a thread of its own:
// stamps the logon's connection in the LDAP directory several times within
// each limit, and sooner after a failure, so that a directory back from an
// outage hears of it at once. The address is the one this machine uses to
// reach the directory, as `veillard-connexion ouvrir` registers it.
class SessionStamper final : public QObject
{
    Q_OBJECT

public:
    SessionStamper(annuaire::Settings settings, std::string matricule, std::string context);
    ~SessionStamper() override;

    // Stamps the connection now, then again on its own. Without an address
    // the report can carry (over ldapi://) it gives up for good.
    void Stamp();

signals:
    void stamped(const std::string& address);
    void gaveUp();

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
    QTimer m_timer{this}; // moves with its stamper to the stamper's thread
};
