#pragma once

#include <QStyledItemDelegate>

// Item delegate of a list of labels: an item is never wider than the list,
// so a long label ends with "…" and shows whole as the item's tooltip; its
// line editor, named `editorName` for screen readers, keeps the label on one
// line.
class OneLineDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    OneLineDelegate(QString editorName, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QString m_strEditorName;
};
