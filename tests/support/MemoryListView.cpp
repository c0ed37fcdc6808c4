/*
 * Rows sit in a vector, each holding six text cells, an image, a data value and a selected flag.
 * Every accessor checks the row, and where needed the column, so a bad index reads as empty, -1 or
 * 0 and a write to one changes nothing.
 */
#include "MemoryListView.h"

#include <algorithm>

int MemoryListView::InsertItem(int row, const std::string& label, int image, long data)
{
    // A row out of range is pulled to the nearest end: with 3 rows, 10 inserts at 3 and -1 at 0;
    // the row actually used is returned.
    row = std::clamp(row, 0, GetItemCount());
    Row r;
    r.cells[0] = label;
    r.image = image;
    r.data = data;
    m_rows.insert(m_rows.begin() + row, r);
    return row;
}

void MemoryListView::DeleteItem(int row)
{
    if (Valid(row))
        m_rows.erase(m_rows.begin() + row);
}

std::string MemoryListView::GetItemText(int row, int column) const
{
    // Columns run from 0 to 5, matching the six cells of Row.
    if (!Valid(row) || column < 0 || column >= 6)
        return {};
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void MemoryListView::SetItemText(int row, int column, const std::string& text)
{
    if (Valid(row) && column >= 0 && column < 6)
        m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = text;
}

int MemoryListView::GetImage(int row) const
{
    return Valid(row) ? m_rows[static_cast<std::size_t>(row)].image : -1;
}

void MemoryListView::SetImage(int row, int image)
{
    if (Valid(row))
        m_rows[static_cast<std::size_t>(row)].image = image;
}

long MemoryListView::GetItemData(int row) const
{
    // An invalid row reads as 0, the same as a row inserted with data 0.
    return Valid(row) ? m_rows[static_cast<std::size_t>(row)].data : 0;
}

std::vector<int> MemoryListView::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_rows[static_cast<std::size_t>(i)].selected)
            rows.push_back(i);
    }
    return rows;
}

bool MemoryListView::IsSelected(int row) const
{
    return Valid(row) && m_rows[static_cast<std::size_t>(row)].selected;
}

// A row out of range clears every selection, yet is still recorded as the row to scroll to.
void MemoryListView::SelectOnly(int row)
{
    for (int i = 0; i < GetItemCount(); ++i)
        m_rows[static_cast<std::size_t>(i)].selected = (i == row);
    m_nEnsureVisible = row;
}

void MemoryListView::Select(int row, bool selected)
{
    if (Valid(row))
        m_rows[static_cast<std::size_t>(row)].selected = selected;
}
