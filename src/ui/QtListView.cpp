/*
 * Carries IListView calls to a ListModel for the data and to the view's selection model for the
 * selection; both must be attached first. Reads of a row the model rejects return neutral values:
 * empty text, image -1, data 0.
 */
#include "ui/QtListView.h"

#include "ui/ListModel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

int QtListView::InsertItem(int row, const std::string& label, int image, long data)
{
    return m_pModel->Insert(row, label, image, data);
}

void QtListView::DeleteItem(int row)
{
    m_pModel->Remove(row);
}

void QtListView::DeleteAllItems()
{
    m_pModel->Clear();
}

int QtListView::GetItemCount() const
{
    return m_pModel->rowCount();
}

std::string QtListView::GetItemText(int row, int column) const
{
    if (!m_pModel->Valid(row) || column < 0 || column >= m_pModel->StoredColumns())
        return {};
    // Only stored columns can be read; any other column gives an empty string.
    return std::string(m_pModel->At(row).cells[static_cast<std::size_t>(column)]);
}

void QtListView::SetItemText(int row, int column, const std::string& text)
{
    m_pModel->SetText(row, column, text);
}

int QtListView::GetImage(int row) const
{
    return m_pModel->Valid(row) ? m_pModel->At(row).image : -1;
}

void QtListView::SetImage(int row, int image)
{
    m_pModel->SetImage(row, image);
}

long QtListView::GetItemData(int row) const
{
    return m_pModel->Valid(row) ? m_pModel->At(row).data : 0;
}

std::vector<int> QtListView::GetSelectedRows() const
{
    // A list in icon mode selects column 0 only, so collect rows from any column.
    std::vector<int> rows;
    for (const QModelIndex& index : m_pView->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // A row selected in several columns appears once: sorting then unique turns {2, 0, 2} into {0,
    // 2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool QtListView::IsSelected(int row) const
{
    return m_pModel->Valid(row) && m_pView->selectionModel()->isSelected(m_pModel->index(row, 0));
}

void QtListView::SelectOnly(int row)
{
    // An invalid row leaves the selection as it was.
    if (!m_pModel->Valid(row))
        return;
    const QModelIndex index = m_pModel->index(row, 0);
    // Rows extends the selection to every column of the row, and ClearAndSelect drops the previous
    // selection. The current index then moves without touching the selection again, and the row is
    // scrolled into view.
    m_pView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    m_pView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_pView->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void QtListView::ClearSelection()
{
    m_pView->selectionModel()->clearSelection();
}
