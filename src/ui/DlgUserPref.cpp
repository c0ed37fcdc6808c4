/*
 * Edits three preference values through local copies: InitFromPrefs reads them, ShowFields writes
 * them to the widgets, and the chooser buttons change them and show them again. OK takes the edits
 * back through TakeFields, checks the image path with CUserPref's two tests, and only then writes
 * the colours and image into the preferences. A refusal shows a message, focuses the field and
 * keeps the dialog open. The constructor's order matters: the values exist before the controls,
 * and ShowFields needs both.
 */
#include "ui/DlgUserPref.h"

#include "netware/UserPref.h"
#include "ui/Choosers.h"
#include "ui/Cp1252.h"
#include "ui/TemplateControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stored as the text background while Transparent is on; also the largest number a colour field
// accepts.
constexpr std::uint32_t kNoColour = 0xFFFFFFFF;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<std::uint32_t> ParseUnsignedField(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // Only spaces and tabs are trimmed, at both ends; a text of blanks alone ends empty and gives
    // nothing.
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    if (first == last)
        return std::nullopt;
    std::uint64_t value = 0;
    // The 64-bit value is tested after every digit and cannot overflow, since it is at most
    // 4294967295 before each multiply: "4294967295" passes, "4294967296" fails on its last digit.
    for (std::size_t i = first; i < last; ++i) {
        // A sign, a decimal point or an inner blank gives nothing, so "12 34" is refused.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > kNoColour)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

CDlgUserPref::CDlgUserPref(CUserPref* pPrefs, IChoosers& choosers, QWidget* parent)
    : QDialog(parent), m_pPrefs(pPrefs), m_choosers(choosers)
{
    InitFromPrefs();
    CreateControls();
    ShowFields();
}

void CDlgUserPref::InitFromPrefs()
{
    m_crFond = m_pPrefs->m_crTextBkColor;
    // A stored kNoColour turns Transparent on, while the field still shows 4294967295.
    if (m_crFond == kNoColour)
        m_bTransparent = 1;
    m_strImageFond = m_pPrefs->m_szImageFond;
    m_crTexte = m_pPrefs->m_crTextColor;
}

void CDlgUserPref::CreateControls()
{
    setWindowTitle(QStringLiteral("Préférences"));
    setFont(TemplateFont(8));
    const DialogUnits units(font());
    setFixedSize(units.Size(238, 89));

    auto* ok = PlaceControl<QPushButton>(this, units, {37, 68, 50, 14}, QStringLiteral("okButton"),
                                         QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = PlaceControl<QPushButton>(
        this, units, {141, 68, 50, 14}, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* fondLabel =
        PlaceControl<QLabel>(this, units, {17, 19, 56, 14}, QStringLiteral("fondLabel"),
                             QStringLiteral("Couleur de fond:"));
    m_pEditFond =
        PlaceControl<QLineEdit>(this, units, {77, 17, 63, 13}, QStringLiteral("fondEdit"));
    m_pEditImage =
        PlaceControl<QLineEdit>(this, units, {77, 49, 132, 13}, QStringLiteral("imageEdit"));
    auto* imageLabel =
        PlaceControl<QLabel>(this, units, {17, 52, 54, 11}, QStringLiteral("imageLabel"),
                             QStringLiteral("Image de fond:"));
    auto* texteLabel =
        PlaceControl<QLabel>(this, units, {17, 35, 56, 9}, QStringLiteral("texteLabel"),
                             QStringLiteral("Couleur du texte:"));
    m_pEditTexte =
        PlaceControl<QLineEdit>(this, units, {77, 33, 63, 13}, QStringLiteral("texteEdit"));
    auto* texte = PlaceControl<QPushButton>(this, units, {143, 33, 15, 13},
                                            QStringLiteral("texteButton"), QStringLiteral("..."));
    auto* fond = PlaceControl<QPushButton>(this, units, {143, 17, 15, 13},
                                           QStringLiteral("fondButton"), QStringLiteral("..."));
    auto* image = PlaceControl<QPushButton>(this, units, {210, 49, 15, 13},
                                            QStringLiteral("imageButton"), QStringLiteral("..."));
    m_pCheckTransparent =
        PlaceControl<QCheckBox>(this, units, {163, 17, 62, 12}, QStringLiteral("transparentCheck"),
                                QStringLiteral("Transparent"));
    fondLabel->setBuddy(m_pEditFond);
    imageLabel->setBuddy(m_pEditImage);
    texteLabel->setBuddy(m_pEditTexte);

    ApplyNamings({
        {ok, nullptr, u"Garder ces préférences"},
        {cancel, u"Annuler", u"Fermer sans rien changer"},
        {m_pEditFond, u"Couleur de fond",
         u"Couleur derrière le texte de la liste, en nombre décimal"},
        {m_pEditTexte, u"Couleur du texte", u"Couleur du texte de la liste, en nombre décimal"},
        {m_pEditImage, u"Image de fond", u"Fichier de l'image affichée derrière la liste"},
        {texte, u"Choisir la couleur du texte", u"Choisir la couleur du texte"},
        {fond, u"Choisir la couleur de fond", u"Choisir la couleur de fond"},
        {image, u"Choisir l'image de fond", u"Choisir le fichier de l'image de fond"},
        {m_pCheckTransparent, nullptr, u"Aucune couleur derrière le texte de la liste"},
    });

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fond, &QPushButton::clicked, this, &CDlgUserPref::OnCouleurFond);
    connect(texte, &QPushButton::clicked, this, &CDlgUserPref::OnCouleurTexte);
    connect(image, &QPushButton::clicked, this, &CDlgUserPref::OnParcourirImage);
}

void CDlgUserPref::ShowFields()
{
    // Text typed in a field but not yet taken back by TakeFields is replaced here, including after
    // a chooser is cancelled.
    m_pEditImage->setText(ToQt(m_strImageFond));
    m_pEditTexte->setText(QString::number(m_crTexte));
    m_pEditFond->setText(QString::number(m_crFond));
    m_pCheckTransparent->setChecked(m_bTransparent != 0);
}

void CDlgUserPref::Refuse(QLineEdit* edit, const QString& reason)
{
    m_choosers.ShowMessage(this, reason);
    edit->setFocus();
    // The whole text is selected so typing replaces the refused value.
    edit->selectAll();
}

std::optional<std::uint32_t> CDlgUserPref::TakeColour(QLineEdit* edit)
{
    // The field goes through the same Windows-1252 conversion as stored text before parsing, so "
    // 255 " gives 255.
    const std::optional<std::uint32_t> value = ParseUnsignedField(FromQt(edit->text()));
    if (!value)
        Refuse(edit,
               QStringLiteral("Entrez un nombre entier positif, sans signe, de 0 à 4294967295."));
    return value;
}

bool CDlgUserPref::TakeFields()
{
    const std::string strImage = FromQt(m_pEditImage->text());
    // The text colour is checked first, and the first refused field stops the rest, so only one
    // message shows.
    const std::optional<std::uint32_t> crTexte = TakeColour(m_pEditTexte);
    if (!crTexte)
        return false;
    const std::optional<std::uint32_t> crFond = TakeColour(m_pEditFond);
    if (!crFond)
        return false;
    // The image text is read first but stored only here, together with both colours.
    m_strImageFond = strImage;
    m_crTexte = *crTexte;
    m_crFond = *crFond;
    // Transparent is kept as 0 or 1 from the box, apart from the background number.
    m_bTransparent = m_pCheckTransparent->isChecked() ? 1 : 0;
    return true;
}

void CDlgUserPref::OnCouleurFond()
{
    // A chosen background turns Transparent off; Cancel leaves both values alone.
    if (const auto cr = m_choosers.ChooseColor(this, m_crFond)) {
        m_crFond = *cr;
        m_bTransparent = 0;
    }
    ShowFields();
}

void CDlgUserPref::OnCouleurTexte()
{
    if (const auto cr = m_choosers.ChooseColor(this, m_crTexte))
        m_crTexte = *cr;
    ShowFields();
}

void CDlgUserPref::OnParcourirImage()
{
    {
        // The inner scope ends the guard right after the chooser returns, so the directory is
        // restored before the fields are shown again.
        const CurrentDirectoryGuard guard;
        // Cancel leaves the image path as it was.
        if (auto path = m_choosers.ChooseOpenFile(this))
            m_strImageFond = std::move(*path);
    }
    ShowFields();
}

void CDlgUserPref::accept()
{
    // Colours are taken first; the path tests then run on the value TakeFields stored.
    if (!TakeFields())
        return;
    if (!CUserPref::ImagePathFits(m_strImageFond)) {
        Refuse(m_pEditImage,
               QStringLiteral("Le chemin de l'image est trop long : "
                              "253 caractères au plus, barres obliques inverses doublées."));
        return;
    }
    if (!CUserPref::ImagePathReadsBack(m_strImageFond)) {
        Refuse(m_pEditImage,
               QStringLiteral("Le chemin de l'image ne peut pas commencer par un blanc "
                              "ni contenir de saut de ligne ou de caractère de contrôle."));
        return;
    }
    // Transparent writes kNoColour whatever the background number, and a background typed as
    // 4294967295 without Transparent is stored the same way, so it reads back as Transparent.
    m_pPrefs->m_crTextBkColor = m_bTransparent ? kNoColour : m_crFond;
    m_pPrefs->m_crTextColor = m_crTexte;
    // The preferences are written only here, after every check has passed.
    m_pPrefs->SetImageFond(m_strImageFond);
    QDialog::accept();
}
