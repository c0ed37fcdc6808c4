#pragma once

#include "ui/InfoPerso.h"

#include <QDialog>

#include <string>

// The About box: the program's name, its web address and the logon
// information, read afresh from the environment each time it is built.
class CAboutDlg final : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CInfoPerso m_infoPerso;
    std::string m_strURL;
    std::string m_strContexte;
    std::string m_strMatricule;
    std::string m_strNom;
    std::string m_strOrdinateur;
    std::string m_strRepertoire;
    std::string m_strStation;

private:
    void CreateControls();
};
