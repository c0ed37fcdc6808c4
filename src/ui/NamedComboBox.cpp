/*
 * Gives a combo box an accessible interface. Its name is the widget's own name followed by the
 * chosen entry, its value is that entry, its expanded state follows the popup, and its one child
 * is the drop-down view. TellChoice runs on each index change: it marks the entry as selected in
 * the view and, if assistive tech is active, sends name and value change events.
 */
#include "ui/NamedComboBox.h"

#include "ui/AccessibleItems.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QItemSelectionModel>

namespace {

class NamedComboBoxAccessible final : public QAccessibleWidget
{
public:
    explicit NamedComboBoxAccessible(NamedComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    // Screen readers on Linux read neither a value nor a text of a combo
    // box: its name carries the chosen entry ("Groupe : Tous").
    QString text(QAccessible::Text t) const override
    {
        const QString current = Combo()->currentText();
        if (t == QAccessible::Value)
            return current;
        const QString own = QAccessibleWidget::text(t);
        // For example, own name "Groupe" and entry "Tous" give "Groupe : Tous". With no own name,
        // the name is the entry alone; with no entry, it is the own name.
        if (t == QAccessible::Name && !current.isEmpty())
            return own.isEmpty() ? current : own + QStringLiteral(" : ") + current;
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The box counts as expanded exactly while its popup view is visible.
        s.expanded = Combo()->view()->isVisible();
        return s;
    }

    // The drop-down list is the one child, as in Qt's own combo boxes.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        // The popup actions are listed ahead of the inherited ones.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // Both show-menu and press open the popup.
        if (actionName == showMenuAction() || actionName == pressAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    NamedComboBox* Combo() const { return static_cast<NamedComboBox*>(widget()); }
};

} // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent)
{
    InstallAccessibleInterface<NamedComboBox, NamedComboBoxAccessible>();
    connect(this, &QComboBox::currentIndexChanged, this, &NamedComboBox::TellChoice);
}

void NamedComboBox::TellChoice(int index)
{
    // The drop-down list marks the chosen entry selected even while closed.
    QAbstractItemView* list = view();
    // The view may have no selection model, in which case only the events are sent.
    if (list->selectionModel()) {
        const QModelIndex chosen = model()->index(index, modelColumn(), rootModelIndex());
        list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
    }
    // When no assistive tech is listening, the events are skipped.
    if (!QAccessible::isActive())
        return;
    // A name event is needed because the name contains the entry, so the name changes with each
    // choice.
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(this, currentText());
    QAccessible::updateAccessibility(&value);
}
