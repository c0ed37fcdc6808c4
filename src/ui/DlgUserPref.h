#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class CUserPref;
class IChoosers;
class QCheckBox;
class QLineEdit;

// Edits the user list's text colour, text background colour and background
// image. The preferences change only on OK.
class CDlgUserPref final : public QDialog
{
    Q_OBJECT
public:
    CDlgUserPref(CUserPref* pPrefs, IChoosers& choosers, QWidget* parent = nullptr);

    void InitFromPrefs();

    void OnCouleurFond();
    void OnCouleurTexte();
    void OnParcourirImage();
    // Validates the fields, stores them into the preferences and closes.
    void accept() override;

    CUserPref* m_pPrefs;
    std::string m_strImageFond;
    std::uint32_t m_crTexte = 0;
    std::uint32_t m_crFond = 0;
    int m_bTransparent = 0;

private:
    void CreateControls();
    // Shows every field again from the dialog's values.
    void ShowFields();
    // Takes the fields back; on a refused field says why, focuses it and
    // leaves the dialog's values as they were.
    bool TakeFields();
    std::optional<std::uint32_t> TakeColour(QLineEdit* edit);
    void Refuse(QLineEdit* edit, const QString& reason);

    IChoosers& m_choosers;
    QLineEdit* m_pEditFond = nullptr;
    QLineEdit* m_pEditTexte = nullptr;
    QLineEdit* m_pEditImage = nullptr;
    QCheckBox* m_pCheckTransparent = nullptr;
};

// An unsigned decimal number that fits 32 bits, with blanks or tabs around it;
// nothing for an empty text, a sign or any other character.
std::optional<std::uint32_t> ParseUnsignedField(const std::string& text);
