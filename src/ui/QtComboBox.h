/*
 * Adapts a QComboBox to IComboBox. The box comes with the constructor or later with Attach, must
 * be set before any call, and is never deleted by the adapter.
 */
#pragma once

#include "model/ComboBox.h"

class QComboBox;

// IComboBox over a QComboBox; texts cross through the Windows-1252 converter.
class QtComboBox final : public IComboBox
{
public:
    QtComboBox() = default;
    explicit QtComboBox(QComboBox* combo) : m_pCombo(combo) {}
    void Attach(QComboBox* combo) { m_pCombo = combo; }

    int GetCount() const override;
    std::string GetItemText(int index) const override;
    int InsertString(int index, const std::string& text) override;
    int GetCurSel() const override;
    void SetCurSel(int index) override;

private:
    QComboBox* m_pCombo = nullptr;
};
