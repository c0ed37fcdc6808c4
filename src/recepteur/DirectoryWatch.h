#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <string>

namespace annuaire {
class Connection;
struct Settings;
} // namespace annuaire

// Change notifications for the entries right below one entry of the LDAP
// directory: a content synchronisation search in refreshAndPersist mode
// (RFC 4533), on a connection of its own, read as the server sends. A
// server that does not offer it (no syncprov overlay) refuses the search:
// IsActive() is then false and the caller keeps polling.
class DirectoryWatch final : public QObject
{
    Q_OBJECT

public:
    // Starts watching below `dn`; never throws.
    DirectoryWatch(const annuaire::Settings& settings, const std::string& dn,
                   QObject* parent = nullptr);
    ~DirectoryWatch() override;

    // True while the server sends changes.
    bool IsActive() const { return m_notifier != nullptr; }

signals:
    void changed();

private:
    void Start(const std::string& dn);
    void Read();
    void Stop();

    std::unique_ptr<annuaire::Connection> m_connection;
    int m_msgid = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
