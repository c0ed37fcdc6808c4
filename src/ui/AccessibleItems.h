#pragma once

#include <QAccessible>
#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <functional>

// Gives widgets of class `Widget` the accessibility interface `Interface`
// (constructed from a `Widget*`); installed once, however often it is asked.
template <class Widget, class Interface> void InstallAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (className == QLatin1String(Widget::staticMetaObject.className()) &&
                    object->isWidgetType())
                    return new Interface(static_cast<Widget*>(object));
                return nullptr;
            });
        return true;
    }();
    Q_UNUSED(installed);
}

// The interfaces of a widget's items (list rows, plan seats), made when first
// asked for and kept by position until the widget's own interface goes: an
// item reads its position afresh each time, so it stays right as items come
// and go.
class AccessibleItems
{
public:
    AccessibleItems() = default;
    AccessibleItems(const AccessibleItems&) = delete;
    AccessibleItems& operator=(const AccessibleItems&) = delete;
    ~AccessibleItems();

    QAccessibleInterface* At(int index, const std::function<QAccessibleInterface*()>& make);
    // The position of `item`, or -1 when it is none of these.
    int IndexOf(const QAccessibleInterface* item) const;

private:
    QHash<int, QAccessible::Id> m_ids;
};

// An item of a list-like widget (a favourite, a plan seat): a leaf with
// actions, tied to its owner and to its position there. Subclasses give its
// text, place, state and actions.
template <class Widget>
class AccessibleListItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleListItem(Widget* owner, int position) : m_pOwner(owner), m_nPosition(position) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_pOwner ? m_pOwner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pOwner);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

protected:
    QPointer<Widget> m_pOwner;
    int m_nPosition;
};
