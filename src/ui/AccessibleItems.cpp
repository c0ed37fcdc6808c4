/*
 * Keeps one registered accessibility interface per item position. Each is made through the
 * caller's factory the first time its position is asked for, and all are unregistered when the
 * holder is destroyed.
 */
#include "ui/AccessibleItems.h"

AccessibleItems::~AccessibleItems()
{
    for (const QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleItems::At(int index,
                                          const std::function<QAccessibleInterface*()>& make)
{
    // A known position returns its registered interface. Otherwise the factory runs once, and its
    // result is registered and remembered under that position.
    if (const auto id = m_ids.constFind(index); id != m_ids.constEnd())
        return QAccessible::accessibleInterface(*id);
    QAccessibleInterface* item = make();
    m_ids.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int AccessibleItems::IndexOf(const QAccessibleInterface* item) const
{
    // A linear scan over every position, comparing interfaces by address.
    for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == item)
            return it.key();
    return -1;
}
