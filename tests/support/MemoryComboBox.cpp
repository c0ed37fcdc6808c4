/*
 * Items sit in a vector next to a selection index; a read out of range returns an empty string, an
 * insert out of range appends, and a selection out of range clears to -1.
 */
#include "MemoryComboBox.h"

std::string MemoryComboBox::GetItemText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_items[static_cast<std::size_t>(index)];
}

int MemoryComboBox::InsertString(int index, const std::string& text)
{
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, text);
    return index;
}

void MemoryComboBox::SetCurSel(int index)
{
    m_nSel = (index >= 0 && index < GetCount()) ? index : -1;
}
