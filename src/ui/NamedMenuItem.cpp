/*
 * Provides an accessible interface for an action placed directly on a menu bar. Qt asks a factory
 * for it; that factory is installed on the first construction and answers only for this class. The
 * interface holds a QPointer, so it turns invalid rather than dangling once the action is deleted.
 * Its geometry, visibility and focus come from the owning menu bar, and pressing it triggers the
 * action through a queued call.
 */
#include "ui/NamedMenuItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenuBar>
#include <QPointer>

namespace {

class NamedMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit NamedMenuItemAccessible(NamedMenuItem* item) : m_pItem(item) {}

    // The interface is valid only while the action exists and its parent is a QMenuBar.
    bool isValid() const override { return m_pItem && m_pItem->Owner(); }
    QObject* object() const override { return m_pItem; }
    QWindow* window() const override
    {
        return isValid() ? m_pItem->Owner()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(m_pItem->Owner()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_pItem->AccessibleName();
        if (t == QAccessible::Description)
            return m_pItem->toolTip();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QMenuBar* bar = m_pItem->Owner();
        // actionGeometry is in the bar's coordinates; shifting it by the bar's screen origin gives
        // screen coordinates.
        return bar->actionGeometry(m_pItem).translated(bar->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QMenuBar* bar = m_pItem->Owner();
        // The item counts as hidden if either the bar or the item is hidden. It counts as focused
        // while it is the bar's active action.
        s.invisible = !bar->isVisible() || !m_pItem->isVisible();
        s.disabled = !m_pItem->isEnabled();
        s.focused = bar->activeAction() == m_pItem;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (isValid() && actionName == pressAction() && m_pItem->isEnabled())
            QMetaObject::invokeMethod(m_pItem, &QAction::trigger, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; other interface types get null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

private:
    QPointer<NamedMenuItem> m_pItem;
};

QAccessibleInterface* NamedMenuItemFactory(const QString& className, QObject* object)
{
    // The factory is asked about every object; returning null for other classes leaves those
    // objects to Qt's other factories.
    if (className != QLatin1String(NamedMenuItem::staticMetaObject.className()))
        return nullptr;
    auto* item = qobject_cast<NamedMenuItem*>(object);
    return item ? new NamedMenuItemAccessible(item) : nullptr;
}

} // namespace

NamedMenuItem::NamedMenuItem(const QString& text, QString accessibleName, QMenuBar* owner)
    : QAction(text, owner), m_strAccessibleName(std::move(accessibleName))
{
    // A static local is initialised once per process, so the factory is installed only once,
    // however many items are built.
    static const bool installed = [] {
        QAccessible::installFactory(NamedMenuItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QMenuBar* NamedMenuItem::Owner() const
{
    // Returns null when the parent is not a QMenuBar.
    return qobject_cast<QMenuBar*>(parent());
}
