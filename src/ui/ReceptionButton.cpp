/*
 * Builds a checkable push button whose accessible interface reports it as checkable, with its
 * checked and pressed states, and whose accessible name carries the reception state. SetReception
 * is where the checked state and the name change together. The constructor starts the button off,
 * with the state unknown.
 */
#include "ui/ReceptionButton.h"

#include "ui/AccessibleItems.h"

#include <QAccessibleWidget>

namespace {

// Qt's own toggle action would flip the drawn state without running the
// switch: here pressing and toggling both click.
class ReceptionButtonAccessible final : public QAccessibleWidget
{
public:
    explicit ReceptionButtonAccessible(ReceptionButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The checked state comes from the button, which only SetReception changes, since
        // nextCheckState does nothing on a click.
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        // Press and toggle come first, ahead of whatever the base offers.
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() || actionName == toggleAction()) {
            // A disabled button ignores both actions, as it would a mouse click; click() emits the
            // clicked signal, as a real press does.
            if (Button()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    ReceptionButton* Button() const { return static_cast<ReceptionButton*>(widget()); }
};

} // namespace

ReceptionButton::ReceptionButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    InstallAccessibleInterface<ReceptionButton, ReceptionButtonAccessible>();
    setCheckable(true);
    SetReception(false, false);
}

void ReceptionButton::SetReception(bool on, bool known)
{
    setChecked(on);
    // With known false the state stays out of the name, so a screen reader never hears a state
    // that was not read.
    setAccessibleName(!known ? QStringLiteral("Réception des messages")
                      : on   ? QStringLiteral("Réception des messages : activée")
                             : QStringLiteral("Réception des messages : désactivée"));
}
