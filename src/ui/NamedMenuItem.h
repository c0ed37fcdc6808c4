#pragma once

#include <QAction>

class QMenuBar;

// A command of a menu bar whose text is a symbol ("?"): screen readers know
// it by a name in words. Pressing it over the accessibility bus runs the
// command once the call has returned, so a modal dialog it opens never
// keeps the caller waiting.
class NamedMenuItem final : public QAction
{
    Q_OBJECT
public:
    NamedMenuItem(const QString& text, QString accessibleName, QMenuBar* owner);

    const QString& AccessibleName() const { return m_strAccessibleName; }
    QMenuBar* Owner() const;

private:
    QString m_strAccessibleName;
};
