/*
 * While a BusyScope exists, the wait cursor shows and an application-wide filter swallows input
 * events. The destructor removes the filter before restoring the cursor.
 */
#include "ui/BusyScope.h"

#include <QApplication>
#include <QEvent>

BusyScope::BusyScope()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(this);
}

BusyScope::~BusyScope()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Returning true drops the input, so nothing is left to replay after the scope ends.
        return true;
    default:
        // Painting, timers and window-system events pass on untouched.
        return QObject::eventFilter(watched, event);
    }
}

void RepaintWhileBusy()
{
    // Delivers what is pending once. Any input in it still meets the filter and is dropped.
    QCoreApplication::processEvents();
}
