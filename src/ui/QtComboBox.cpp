#include "QtComboBox.h"

#include "Cp1252.h"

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
    if (index < 0 || index > m_pCombo->count())
        index = m_pCombo->count();
    m_pCombo->insertItem(index, ToQt(text));
    return index;
}

int QtComboBox::GetCurSel() const
{
    return m_pCombo->currentIndex();
}

void QtComboBox::SetCurSel(int index)
{
    m_pCombo->setCurrentIndex(index >= 0 && index < m_pCombo->count() ? index : -1);
}
