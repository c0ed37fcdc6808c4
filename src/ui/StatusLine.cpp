/*
 * Gives a plain-text label an accessible interface with the status bar role: its name and value
 * are the current text, and its description is fixed.
 */
#include "ui/StatusLine.h"

#include "ui/AccessibleItems.h"

#include <QAccessibleWidget>

namespace {

class StatusLineAccessible final : public QAccessibleWidget
{
public:
    explicit StatusLineAccessible(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* line = static_cast<const StatusLine*>(widget());
        switch (t) {
        case QAccessible::Name:
            // QLabel announces a new text as a change of name.
            return line->text().isEmpty() ? QStringLiteral("Ligne d'état") : line->text();
        case QAccessible::Value:
            return line->text();
        // The fixed label is also the name while the text is empty, so the line is never unnamed.
        case QAccessible::Description:
            return QStringLiteral("Ligne d'état");
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

} // namespace

StatusLine::StatusLine(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    InstallAccessibleInterface<StatusLine, StatusLineAccessible>();
    // Plain text keeps status strings, which can hold user names, from being read as rich text.
    setTextFormat(Qt::PlainText);
}
