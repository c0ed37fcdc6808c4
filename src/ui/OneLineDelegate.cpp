/*
 * Gives list items a one-line editor and a width capped to the list view's viewport, and shows an
 * item's full label, followed by the model's own tooltip text, when the pointer rests on it.
 * createEditor adds to whatever editor the base delegate makes. sizeHint trims the base size.
 * helpEvent replaces the base tooltip only for valid tooltip events and hands every other event
 * back to the base.
 */
#include "ui/OneLineDelegate.h"

#include "ui/OneLineValidator.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QToolTip>

OneLineDelegate::OneLineDelegate(QString editorName, QObject* parent)
    : QStyledItemDelegate(parent), m_strEditorName(std::move(editorName))
{
}

QWidget* OneLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a QLineEdit editor gets the validator and the name; any other editor is returned
    // untouched. The validator is parented to the line edit, so it goes away with it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setValidator(new OneLineValidator(line));
        line->setAccessibleName(m_strEditorName);
    }
    return editor;
}

QSize OneLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The painter elides what does not fit in the item.
    if (const auto* view = qobject_cast<const QListView*>(option.widget)) {
        // Spacing counts on both sides: a 300-pixel viewport with spacing 6 leaves 288. A viewport
        // with no width yet keeps the base width.
        const int room = view->viewport()->width() - 2 * view->spacing();
        if (room > 0)
            size.setWidth(std::min(size.width(), room));
    }
    return size;
}

bool OneLineDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole label, then what the list says of the item, if anything.
    QString tip = index.data(Qt::DisplayRole).toString();
    const QString more = index.data(Qt::ToolTipRole).toString();
    if (!more.isEmpty())
        tip += QLatin1Char('\n') + more;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}
