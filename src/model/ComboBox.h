#pragma once

#include <string>

// The combo-box operations the core logic needs.
class IComboBox
{
public:
    virtual ~IComboBox() = default;

    virtual int GetCount() const = 0;
    virtual std::string GetItemText(int index) const = 0;
    // Inserts at `index`; -1 or an index past the end appends. Returns the index used.
    virtual int InsertString(int index, const std::string& text) = 0;
    // -1 when nothing is selected.
    virtual int GetCurSel() const = 0;
    // -1 clears the selection.
    virtual void SetCurSel(int index) = 0;
};
