/*
 * Forwards each IComboBox call to the attached QComboBox, converting texts with ToQt and FromQt.
 * Out-of-range positions are mended before they reach Qt, and Qt's automatic first selection is
 * undone.
 */
#include "ui/QtComboBox.h"

#include "ui/Cp1252.h"

#include <QComboBox>

int QtComboBox::GetCount() const
{
    return m_pCombo->count();
}

std::string QtComboBox::GetItemText(int index) const
{
    return FromQt(m_pCombo->itemText(index));
}

int QtComboBox::InsertString(int index, const std::string& text)
{
    // An index below zero or past the end appends: index 7 in a 3-item box goes in at 3, and 3 is
    // returned.
    if (index < 0 || index > m_pCombo->count())
        index = m_pCombo->count();
    // Qt selects the first item put into an empty combo box; keep "no selection".
    const bool hadSelection = m_pCombo->currentIndex() >= 0;
    m_pCombo->insertItem(index, ToQt(text));
    if (!hadSelection)
        m_pCombo->setCurrentIndex(-1);
    return index;
}

int QtComboBox::GetCurSel() const
{
    return m_pCombo->currentIndex();
}

void QtComboBox::SetCurSel(int index)
{
    // An out-of-range index clears the selection instead of reaching Qt.
    m_pCombo->setCurrentIndex(index >= 0 && index < m_pCombo->count() ? index : -1);
}
