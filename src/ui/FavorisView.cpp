/*
 * Gives the favourites list its own accessibility tree: FavorisView installs FavorisAccessible for
 * itself, which hands out FavoriAccessible items for rows and, while a label is being edited, the
 * editor as one more child. Row items hold only a position and resolve it to a model index on
 * every call through RowIndex, so they follow the list as rows are added, removed or renamed. Row
 * actions drive the view's selection model, and names and descriptions come from the model,
 * including columns the view hides.
 */
#include "ui/FavorisView.h"

#include "netware/Favoris.h"
#include "ui/AccessibleItems.h"
#include "ui/Cp1252.h"
#include "ui/ListModel.h"

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

QModelIndex RowIndex(const QListView* view, int row)
{
    // A missing view or model gives an invalid index, which makes the item report itself invalid
    // with empty text.
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    return model ? model->index(row, view->modelColumn(), view->rootIndex()) : QModelIndex();
}

class FavoriAccessible final : public AccessibleListItem<FavorisView>
{
public:
    using AccessibleListItem::AccessibleListItem;

    bool isValid() const override { return Index().isValid(); }

    QString text(QAccessible::Text t) const override
    {
        const QModelIndex index = Index();
        if (t == QAccessible::Name)
            return index.data(Qt::DisplayRole).toString();
        if (t == QAccessible::Description)
            return Description(index);
        return {};
    }

    // Renaming goes through the list's label editing, as an edit in place does.
    void setText(QAccessible::Text t, const QString& text) override
    {
        const QModelIndex index = Index();
        // Other texts, and rows without the editable flag, are ignored.
        if (t == QAccessible::Name && (index.flags() & Qt::ItemIsEditable))
            m_pOwner->model()->setData(index, text, Qt::EditRole);
    }

    QRect rect() const override
    {
        const QModelIndex index = Index();
        if (!index.isValid())
            return {};
        const QRect r = m_pOwner->visualRect(index);
        // visualRect is in viewport coordinates; adding the viewport's global origin gives the
        // screen rectangle accessibility expects.
        return r.translated(m_pOwner->viewport()->mapToGlobal(QPoint(0, 0)));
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
        s.selected = m_pOwner->selectionModel()->isSelected(index);
        s.focused = m_pOwner->hasFocus() && m_pOwner->currentIndex() == index;
        // A row scrolled out of the viewport, or any row of a hidden list, reports invisible.
        s.invisible = !m_pOwner->isVisible() ||
                      !m_pOwner->viewport()->rect().intersects(m_pOwner->visualRect(index));
        return s;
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
        QItemSelectionModel* selection = m_pOwner->selectionModel();
        // Press makes the row current and the only selection; toggle flips its selection and makes
        // it current; set-focus focuses the list and moves the current row without touching the
        // selection.
        if (actionName == pressAction()) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        } else if (actionName == toggleAction()) {
            selection->setCurrentIndex(index, QItemSelectionModel::Toggle);
        } else if (actionName == setFocusAction()) {
            m_pOwner->setFocus(Qt::OtherFocusReason);
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    }

    // No shortcut is reported for any action.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex Index() const { return RowIndex(m_pOwner, m_nPosition); }

    // Two favourites may bear one name: who each one is tells them apart.
    static QString Description(const QModelIndex& index)
    {
        const QString who =
            QStringLiteral("matricule %1, contexte %2")
                .arg(Cell(index, kFavorisColMatricule), Cell(index, kFavorisColContexte));
        // The model's accessible description, when present, comes first: "state ; matricule X,
        // contexte Y".
        const QString state = index.data(Qt::AccessibleDescriptionRole).toString();
        return state.isEmpty() ? who : state + QStringLiteral(" ; ") + who;
    }

    // A column the view does not show.
    static QString Cell(const QModelIndex& index, int column)
    {
        // Only a ListModel gives access to the hidden cells; another model or a row outside it
        // leaves the value empty, so the text reads "matricule , contexte ".
        const auto* model = qobject_cast<const ListModel*>(index.model());
        if (!model || !model->Valid(index.row()))
            return {};
        return ToQt(model->At(index.row()).cells[static_cast<std::size_t>(column)]);
    }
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

    // The rows, then the label's editor while it is open.
    int childCount() const override { return RowCount() + (View()->Editor() ? 1 : 0); }

    // Rows keep their interface while the list changes: an item reads its
    // row afresh each time it is asked.
    QAccessibleInterface* child(int index) const override
    {
        // The editor sits at the first index past the rows, matching childCount and indexOfChild.
        if (index == RowCount())
            return QAccessible::queryAccessibleInterface(View()->Editor());
        if (index < 0 || index >= RowCount())
            return nullptr;
        // m_items is handed a lambda that builds the item for this index.
        return m_items.At(index, [this, index] { return new FavoriAccessible(View(), index); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() && child->object() == View()->Editor())
            return RowCount();
        const int index = m_items.IndexOf(child);
        // An item held for a position now past the row count is reported as not a child.
        return index < RowCount() ? index : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Accessibility passes screen coordinates; indexAt needs viewport coordinates.
        const QPoint p = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(p);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // A focused label editor takes precedence over the row it is editing.
        if (QWidget* editor = View()->Editor(); editor && editor->hasFocus())
            return QAccessible::queryAccessibleInterface(editor);
        const QModelIndex current = View()->currentIndex();
        // A current row counts as focused only while the list itself has focus.
        return View()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    // The static cast holds because the constructor accepts only a FavorisView.
    FavorisView* View() const { return static_cast<FavorisView*>(widget()); }
    int RowCount() const
    {
        return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0;
    }

    // Mutable because child(), a const member, fills it.
    mutable AccessibleItems m_items;
};

} // namespace

FavorisView::FavorisView(QWidget* parent) : QListView(parent)
{
    // Registers FavorisAccessible as the interface for this view class.
    InstallAccessibleInterface<FavorisView, FavorisAccessible>();
}

QWidget* FavorisView::Editor() const
{
    // The delegate opens its editor on the viewport.
    if (state() != EditingState)
        return nullptr;
    // Only direct children of the viewport are searched, so line edits nested deeper are not taken
    // for the editor.
    return viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}
