/*
 * Builds the About dialog. It loads the logon information, copies its fields into the dialog's
 * strings, then places the icon, title, notice, OK button, download address and one labelled
 * read-only edit per field at fixed dialog-unit positions. A static table pairs each label with a
 * member pointer, so one loop places all six fields. The values are copied once, in the
 * constructor, so a later change shows only in a dialog built afresh.
 */
#include "ui/AboutDlg.h"

#include "ui/Cp1252.h"
#include "ui/Icons.h"
#include "ui/ProgramTitle.h"
#include "ui/TemplateControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// Read-only edits take the dialog's face colour, as on the template.
void MakeReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    // Base takes the Window colour, so the edit looks like the dialog's face rather than an input
    // box.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    // The start of a value wider than its edit stays in view.
    edit->setCursorPosition(0);
}

// A read-only field and the label tied to it.
struct Field
{
    QRect rcLabel;
    const char16_t* labelName;
    const char16_t* labelText;
    QRect rcEdit;
    const char16_t* editName;
    // A pointer to a string member of CAboutDlg, read as this->*pField, so the table can stay
    // static while the values belong to each dialog.
    const std::string CAboutDlg::*pField;
    const char16_t* accessibleName;
};

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    // Must come before the copies below, which read what Load filled in.
    m_infoPerso.Load();
    m_strURL = "https://veillard.example.org/telechargement/";
    m_strContexte = m_infoPerso.m_strContexte;
    m_strMatricule = m_infoPerso.m_strMatricule;
    m_strNom = m_infoPerso.m_strNom;
    m_strOrdinateur = m_infoPerso.m_strOrdinateur;
    m_strRepertoire = m_infoPerso.m_strRepertoire;
    m_strStation = m_infoPerso.m_strStation;
    CreateControls();
}

void CAboutDlg::CreateControls()
{
    setWindowTitle(QStringLiteral("A propos de lorgne"));
    setFont(TemplateFont(10));
    // Built after setFont, so every dialog-unit rectangle below scales with the template font; the
    // dialog is 266 by 104 of these units.
    const DialogUnits units(font());
    setFixedSize(units.Size(266, 104));

    auto* icon = PlaceControl<QLabel>(this, units, {11, 17, 20, 20}, QStringLiteral("iconLabel"));
    // The icon is drawn at the label's size and the screen's pixel ratio, so it stays sharp on
    // high-density displays.
    icon->setPixmap(ProgramIcon(kIconApp).pixmap(icon->size(), devicePixelRatio()));
    auto* name = PlaceControl<QLabel>(this, units, {40, 10, 119, 8}, QStringLiteral("nameLabel"),
                                      QStringLiteral(VEILLARD_PROGRAM_TITLE));
    // The title is never read as rich text, whatever characters it holds.
    name->setTextFormat(Qt::PlainText);
    PlaceControl<QLabel>(this, units, {40, 20, 119, 8}, QStringLiteral("noticeLabel"),
                         QStringLiteral("Messages éclair au collège."));
    auto* ok = PlaceControl<QPushButton>(this, units, {209, 7, 50, 14}, QStringLiteral("okButton"),
                                         QStringLiteral("OK"));
    // As the default button, OK takes Enter and accepts the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* url = PlaceControl<QLineEdit>(this, units, {40, 29, 219, 12}, QStringLiteral("urlEdit"),
                                        ToQt(m_strURL));
    MakeReadOnly(url);
    // Without a frame, the address reads as a line of text while it can still be selected and
    // copied.
    url->setFrame(false);

    icon->setAccessibleName(QStringLiteral("Icône de Veillard"));
    ApplyNamings({
        {ok, nullptr, u"Fermer"},
        {url, u"Adresse de téléchargement", u"Page de téléchargement du programme"},
    });

    // Each entry gives the label's rectangle, object name and text, then the edit's rectangle,
    // object name, source member and accessible name.
    static const Field kFields[] = {
        {{13, 42, 19, 10},
         u"nomLabel",
         u"Nom: ",
         {38, 41, 93, 12},
         u"nomEdit",
         &CAboutDlg::m_strNom,
         u"Nom"},
        {{13, 55, 34, 11},
         u"matriculeLabel",
         u"Matricule:",
         {48, 55, 83, 12},
         u"matriculeEdit",
         &CAboutDlg::m_strMatricule,
         u"Matricule"},
        {{13, 68, 78, 8},
         u"repertoireLabel",
         u"Répertoire personnelle:",
         {93, 67, 149, 12},
         u"repertoireEdit",
         &CAboutDlg::m_strRepertoire,
         u"Répertoire personnel"},
        {{14, 81, 39, 8},
         u"ordinateurLabel",
         u"Ordinateur:",
         {53, 80, 77, 12},
         u"ordinateurEdit",
         &CAboutDlg::m_strOrdinateur,
         u"Ordinateur"},
        {{135, 81, 28, 8},
         u"stationLabel",
         u"Station:",
         {163, 80, 79, 12},
         u"stationEdit",
         &CAboutDlg::m_strStation,
         u"Station"},
        {{135, 55, 28, 9},
         u"contexteLabel",
         u"Context:",
         {163, 54, 79, 12},
         u"contexteEdit",
         &CAboutDlg::m_strContexte,
         u"Contexte"},
    };
    for (const Field& f : kFields) {
        auto* label = PlaceControl<QLabel>(this, units, f.rcLabel, QString::fromUtf16(f.labelName),
                                           QString::fromUtf16(f.labelText));
        auto* field = PlaceControl<QLineEdit>(this, units, f.rcEdit, QString::fromUtf16(f.editName),
                                              ToQt(this->*f.pField));
        MakeReadOnly(field);
        // The buddy ties each label to its edit, for focus and for assistive tools.
        label->setBuddy(field);
        // The accessible name also builds the tooltip, so both describe the field the same way.
        field->setAccessibleName(QString::fromUtf16(f.accessibleName));
        field->setToolTip(QStringLiteral("%1 de la session, à sélectionner et copier")
                              .arg(QString::fromUtf16(f.accessibleName)));
    }
}
