/*
 * Builds a one-field dialog from template positions and, on OK, converts the typed matricule to
 * Windows-1252 bytes and keeps it for the caller when it passes the length check.
 */
#include "ui/DlgRechercher.h"

#include "ui/Choosers.h"
#include "ui/Cp1252.h"
#include "ui/TemplateControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The edit's length limit and the accept check share this value.
constexpr int kMaxMatricule = 9;

} // namespace

CDlgRechercher::CDlgRechercher(IChoosers& choosers, QWidget* parent)
    : QDialog(parent), m_choosers(choosers)
{
    setWindowTitle(QStringLiteral("Rechercher..."));
    setFont(TemplateFont(8));
    const DialogUnits units(font());
    setFixedSize(units.Size(186, 65));

    m_pEdit =
        PlaceControl<QLineEdit>(this, units, {42, 17, 137, 14}, QStringLiteral("matriculeEdit"));
    m_pEdit->setMaxLength(kMaxMatricule);
    auto* ok = PlaceControl<QPushButton>(this, units, {77, 44, 50, 14}, QStringLiteral("okButton"),
                                         QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = PlaceControl<QPushButton>(
        this, units, {129, 44, 50, 14}, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* label =
        PlaceControl<QLabel>(this, units, {7, 19, 32, 15}, QStringLiteral("matriculeLabel"),
                             QStringLiteral("Matricule:"));
    label->setBuddy(m_pEdit);
    ApplyNamings({
        {m_pEdit, u"Matricule", u"Matricule de l'utilisateur à sélectionner, 9 caractères au plus"},
        {ok, nullptr, u"Sélectionner cet utilisateur dans la liste"},
        {cancel, u"Annuler", u"Fermer sans rien sélectionner"},
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the field so the matricule can be typed at once.
    m_pEdit->setFocus();
}

void CDlgRechercher::accept()
{
    // The limit is checked again on the converted bytes; a refused text keeps the dialog open,
    // puts focus back in the field and leaves m_strMatricule unchanged.
    const std::string strTexte = FromQt(m_pEdit->text());
    if (strTexte.size() > kMaxMatricule) {
        m_choosers.ShowMessage(this, QStringLiteral("Le matricule compte au plus 9 caractères."));
        m_pEdit->setFocus();
        return;
    }
    // An empty field passes and closes the dialog with an empty matricule.
    m_strMatricule = strTexte;
    QDialog::accept();
}
