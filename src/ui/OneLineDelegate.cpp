#include "OneLineDelegate.h"

#include "OneLineValidator.h"

#include <QLineEdit>

QWidget* OneLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setValidator(new OneLineValidator(line));
    return editor;
}
