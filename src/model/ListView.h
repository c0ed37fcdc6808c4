#pragma once

#include <string>
#include <vector>

// The list-view operations the core logic needs. The main window implements it
// over its Qt list views; tests implement it in memory.
class IListView
{
public:
    virtual ~IListView() = default;

    // Inserts a row at `row` (clamped to the item count) and returns its index.
    virtual int InsertItem(int row, const std::string& label, int image, long data) = 0;
    virtual void DeleteItem(int row) = 0;
    virtual void DeleteAllItems() = 0;
    virtual int GetItemCount() const = 0;

    // Column 0 is the label. Out-of-range cells read as empty and ignore writes.
    virtual std::string GetItemText(int row, int column) const = 0;
    virtual void SetItemText(int row, int column, const std::string& text) = 0;

    virtual int GetImage(int row) const = 0;
    virtual void SetImage(int row, int image) = 0;
    virtual long GetItemData(int row) const = 0;

    // Selected rows in ascending order.
    virtual std::vector<int> GetSelectedRows() const = 0;
    virtual bool IsSelected(int row) const = 0;
    // Selects `row` only, deselecting every other row, and scrolls it into view.
    virtual void SelectOnly(int row) = 0;
};
