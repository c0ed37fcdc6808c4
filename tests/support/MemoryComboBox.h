/*
 * Implements the combo box interface over a vector, with both fields public so tests can read or
 * preset them directly.
 */
#pragma once

#include "model/ComboBox.h"

#include <string>
#include <vector>

// A combo box held in memory, for tests and benchmarks.
class MemoryComboBox final : public IComboBox
{
public:
    MemoryComboBox() = default;
    explicit MemoryComboBox(std::vector<std::string> items) : m_items(std::move(items)) {}

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    std::string GetItemText(int index) const override;
    int InsertString(int index, const std::string& text) override;
    int GetCurSel() const override { return m_nSel; }
    void SetCurSel(int index) override;

    std::vector<std::string> m_items;
    // -1 means nothing selected; InsertString does not move this index when an item goes in before
    // it.
    int m_nSel = -1;
};
