/*
 * Creates the stamper, hands it to a worker thread, and has the stamped and gaveUp signals come
 * back to this object's thread, where they update the address and the active flag its owner reads.
 */
#include "recepteur/SessionKeeper.h"

#include "recepteur/SessionStamper.h"

SessionKeeper::SessionKeeper(annuaire::Settings settings, std::string matricule,
                             std::string context, QObject* parent)
    : QObject(parent),
      m_stamper(new SessionStamper(std::move(settings), std::move(matricule), std::move(context))),
      m_thread(m_stamper)
{
    connect(m_stamper, &SessionStamper::stamped, this,
            [this](const std::string& address) { m_address = address; });
    connect(m_stamper, &SessionStamper::gaveUp, this, [this] { m_active = false; });
    // Queued, so the first stamp runs on the worker thread rather than the caller's.
    QMetaObject::invokeMethod(m_stamper, &SessionStamper::Stamp, Qt::QueuedConnection);
}

SessionKeeper::~SessionKeeper() = default;
