#include "FavorisView.h"

#include "AccessibleItems.h"

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

QModelIndex RowIndex(const QListView* view, int row)
{
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    return model ? model->index(row, view->modelColumn(), view->rootIndex()) : QModelIndex();
}

class FavoriAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    FavoriAccessible(FavorisView* view, int row) : m_pView(view), m_nRow(row) {}

    bool isValid() const override { return Index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_pView ? m_pView->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pView);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const QModelIndex index = Index();
        if (t == QAccessible::Name)
            return index.data(Qt::DisplayRole).toString();
        if (t == QAccessible::Description)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    // Renaming goes through the list's label editing, as an edit in place does.
    void setText(QAccessible::Text t, const QString& text) override
    {
        const QModelIndex index = Index();
        if (t == QAccessible::Name && (index.flags() & Qt::ItemIsEditable))
            m_pView->model()->setData(index, text, Qt::EditRole);
    }

    QRect rect() const override
    {
        const QModelIndex index = Index();
        if (!index.isValid())
            return {};
        const QRect r = m_pView->visualRect(index);
        return r.translated(m_pView->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex index = Index();
        if (!index.isValid())
            return s;
        s.selectable = true;
        s.extSelectable = true;
        s.focusable = true;
        s.editable = (index.flags() & Qt::ItemIsEditable) != 0;
        s.selected = m_pView->selectionModel()->isSelected(index);
        s.focused = m_pView->hasFocus() && m_pView->currentIndex() == index;
        s.invisible = !m_pView->isVisible() ||
                      !m_pView->viewport()->rect().intersects(m_pView->visualRect(index));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return {pressAction(), toggleAction(), setFocusAction()};
    }

    void doAction(const QString& actionName) override
    {
        const QModelIndex index = Index();
        if (!index.isValid())
            return;
        QItemSelectionModel* selection = m_pView->selectionModel();
        if (actionName == pressAction()) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        } else if (actionName == toggleAction()) {
            selection->setCurrentIndex(index, QItemSelectionModel::Toggle);
        } else if (actionName == setFocusAction()) {
            m_pView->setFocus(Qt::OtherFocusReason);
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex Index() const { return RowIndex(m_pView, m_nRow); }

    QPointer<FavorisView> m_pView;
    int m_nRow;
};

class FavorisAccessible final : public QAccessibleWidget
{
public:
    explicit FavorisAccessible(FavorisView* view) : QAccessibleWidget(view, QAccessible::List) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = true;
        s.extSelectable = true;
        return s;
    }

    int childCount() const override
    {
        return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0;
    }

    // Rows keep their interface while the list changes: an item reads its
    // row afresh each time it is asked.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return m_items.At(index, [this, index] { return new FavoriAccessible(View(), index); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int index = m_items.IndexOf(child);
        return index < childCount() ? index : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(p);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        return View()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    FavorisView* View() const { return static_cast<FavorisView*>(widget()); }

    mutable AccessibleItems m_items;
};

} // namespace

FavorisView::FavorisView(QWidget* parent) : QListView(parent)
{
    InstallAccessibleInterface<FavorisView, FavorisAccessible>();
}
