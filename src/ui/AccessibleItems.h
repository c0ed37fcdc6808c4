#pragma once

#include <QAccessible>
#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QString>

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
