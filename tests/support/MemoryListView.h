/*
 * Implements the list view interface over a public vector of rows, so tests can inspect or build
 * rows directly as well as through the interface.
 */
#pragma once

#include "model/ListView.h"

#include <array>
#include <string>
#include <vector>

// A list view held in memory, for tests and benchmarks.
class MemoryListView final : public IListView
{
public:
    struct Row
    {
        // Reads and writes outside these six cells are ignored by the accessors.
        std::array<std::string, 6> cells;
        int image = 0;
        long data = 0;
        bool selected = false;
    };

    int InsertItem(int row, const std::string& label, int image, long data) override;
    void DeleteItem(int row) override;
    void DeleteAllItems() override { m_rows.clear(); }
    int GetItemCount() const override { return static_cast<int>(m_rows.size()); }
    std::string GetItemText(int row, int column) const override;
    void SetItemText(int row, int column, const std::string& text) override;
    int GetImage(int row) const override;
    void SetImage(int row, int image) override;
    long GetItemData(int row) const override;
    std::vector<int> GetSelectedRows() const override;
    bool IsSelected(int row) const override;
    void SelectOnly(int row) override;

    // Not part of the interface: lets a test select several rows, which SelectOnly never does.
    void Select(int row, bool selected = true);
    int m_nEnsureVisible = -1; // last row scrolled into view by SelectOnly
    std::vector<Row> m_rows;

private:
    // Shared bound check; the column check is repeated where a column is taken.
    bool Valid(int row) const { return row >= 0 && row < GetItemCount(); }
};
