#pragma once

#include "ldap/Annuaire.h"
#include "recepteur/WorkerThread.h"

#include <QObject>

#include <string>

class SessionStamper;

// Keeps the logon's session live in the LDAP directory while the receiver
// runs, from a thread of its own: a directory slow to answer never holds
// the windows.
class SessionKeeper final : public QObject
{
    Q_OBJECT

public:
    SessionKeeper(annuaire::Settings settings, std::string matricule, std::string context,
                  QObject* parent = nullptr);
    ~SessionKeeper() override;

    // False once it has given up: the session has no address the report
    // can carry (over ldapi://).
    bool IsActive() const { return m_active; }
    // The address kept; empty until the first success.
    const std::string& Address() const { return m_address; }

private:
    SessionStamper* m_stamper; // owned by m_thread
    WorkerThread m_thread;
    std::string m_address;
    bool m_active = true;
};
