#pragma once

#include <QDialog>

#include <string>

class IChoosers;
class QLineEdit;

// Asks for a matricule; the main window then selects that user.
class CDlgRechercher final : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgRechercher(IChoosers& choosers, QWidget* parent = nullptr);

    // Takes the field back, refusing a text longer than the edit allows.
    void accept() override;

    // Windows-1252, exactly as typed; empty until OK.
    std::string m_strMatricule;

private:
    IChoosers& m_choosers;
    QLineEdit* m_pEdit;
};
