/*
 * Builds the room-plan dialog from template positions shifted into a pixel layout, draws the shown
 * room's workstations from the CCegep data, and keeps the picked workstation's user in m_user.
 * Mouse clicks, seats chosen on the PlanSurface and the room combo lead to the same steps: change
 * the m_bMarque flags of the shown room, copy a user, refresh the frame's accessible description
 * and repaint. m_nLocal names the room shown and the handlers index m_locaux with it, so the combo
 * handler's range check keeps it valid. A double click or a picked seat accepts only with a
 * non-empty user; OK accepts as it is.
 */
#include "ui/DlgPlan.h"

#include "model/Cegep.h"
#include "ui/Choosers.h"
#include "ui/Cp1252.h"
#include "ui/NamedComboBox.h"
#include "ui/PlanSurface.h"
#include "ui/QtComboBox.h"
#include "ui/TemplateControls.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace {

// The plan is drawn in client pixels, the controls are placed in dialog
// units: the control column (its left edge at 344 units, the "Infos..."
// frame) is anchored at this pixel, right of every square of the plan and
// left of the info lines drawn at x = 525.
constexpr int kColumnLeftUnits = 344;
// nShift below is this minus the column's converted left edge: with a base width of 6, the 344
// units become 516 pixels and the controls move 2 pixels right.
constexpr int kColumnLeftPixels = 518;
// Bottom-right corner of the area the built-in plan may use, squares included.
constexpr int kPlanRight = 515;
constexpr int kPlanBottom = 330;
constexpr int kMargin = 8;

constexpr int kDemiCote = 20;
constexpr int kInfoX = 525;
constexpr int kInfoTop = 160;
// The four info lines start at y = 160, 190, 220 and 250.
constexpr int kInfoStep = 30;
constexpr int kInfoLines = 4;
constexpr QPoint kNotePos{195, 305};

QString NoteText()
{
    return QStringLiteral(
        "* Si votre ordi est non listé, envoyer moi le numéro (WKS-XXXX-XX) et le IP.");
}

QRect Square(const CPoint& pt)
{
    // The same pixels as the half-open hit area [x-20, x+20) x [y-20, y+20).
    return {pt.x - kDemiCote, pt.y - kDemiCote, 2 * kDemiCote - 1, 2 * kDemiCote - 1};
}

// For a seat at (100, 50) the hit area runs x 80 to 119 and y 30 to 69, so a click at (120, 50)
// misses.
bool IsInSquare(const CPoint& pt, const QPoint& p)
{
    return pt.x - kDemiCote <= p.x() && p.x() < pt.x + kDemiCote && pt.y - kDemiCote <= p.y() &&
           p.y() < pt.y + kDemiCote;
}

// A workstation at (0, 0) counts as not placed: it is neither drawn nor hit-tested.
bool IsPlaced(const COrdi& ordi)
{
    return ordi.m_ptPlan != CPoint{};
}

// Text whose top-left corner is `topLeft`, on one line.
void TextOut(QPainter& dc, QPoint topLeft, const QString& text)
{
    // drawText places text by its baseline, so the ascent is added to turn the top-left corner
    // into that baseline.
    dc.drawText(topLeft + QPoint(0, dc.fontMetrics().ascent()), text);
}

} // namespace

CDlgPlan::CDlgPlan(CCegep* pCegep, IChoosers& choosers, QWidget* parent)
    : QDialog(parent), m_penNoir(QColor(0, 0, 0), 1), m_penBleu(QColor(0, 0, 255), 3),
      m_penGris(QColor(192, 192, 192), 1), m_penRouge(QColor(255, 0, 0), 2), m_pCegep(pCegep),
      m_choosers(choosers)
{
    // The plan's text uses a fixed 12-pixel font rather than the dialog font, so the pixel layout
    // holds whatever the template font becomes; the sizing below measures with it too.
    m_font.setPixelSize(12);
    CreateControls();
}

void CDlgPlan::CreateControls()
{
    setWindowTitle(QStringLiteral("Plan"));
    setFont(TemplateFont(8));
    const DialogUnits units(font());
    const int nShift = kColumnLeftPixels - units.X(kColumnLeftUnits);

    auto* ok = PlaceControl<QPushButton>(this, units, {349, 7, 36, 14}, QStringLiteral("okButton"),
                                         QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = PlaceControl<QPushButton>(
        this, units, {385, 7, 33, 14}, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* label =
        PlaceControl<QLabel>(this, units, {347, 25, 71, 10}, QStringLiteral("contexteLabel"),
                             QStringLiteral("Contexte:"));
    // The closed height of a drop-down: the template's 83 units include its list.
    m_comboPlan =
        PlaceControl<NamedComboBox>(this, units, {346, 36, 72, 13}, QStringLiteral("roomCombo"));
    m_comboPlan->setMaxVisibleItems(8);
    label->setBuddy(m_comboPlan);
    auto* nettoyer =
        PlaceControl<QPushButton>(this, units, {344, 51, 74, 12}, QStringLiteral("nettoyerButton"),
                                  QStringLiteral("Nettoyer"));
    auto* infos = PlaceControl<QGroupBox>(this, units, {344, 81, 74, 109},
                                          QStringLiteral("infosGroup"), QStringLiteral("Infos..."));
    m_pInfos = infos;
    ApplyNamings({
        {ok, nullptr, u"Sélectionner dans la liste l'utilisateur du poste choisi"},
        {cancel, u"Annuler", u"Fermer le plan sans rien choisir"},
        {m_comboPlan, u"Local", u"Local dont le plan est montré"},
        {nettoyer, nullptr, u"Oublier les utilisateurs trouvés dans ce local"},
        {infos, nullptr, u"Utilisateur du poste choisi"},
    });
    // Clicks there belong to the plan, as on a template's group box.
    infos->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The six controls move by one shift, so the column keeps its template spacing while its left
    // edge lands on kColumnLeftPixels.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ok, cancel, label, m_comboPlan, nettoyer, infos})
        control->move(control->pos() + QPoint(nShift, 0));

    // The frame holds the four info lines whatever the dialog font.
    const QFontMetrics metrics(m_font);
    // The bottom of the last info line plus a margin: with a font height of 15 this is 160 + 90 +
    // 15 + 8 = 273.
    const int nInfoBottom = kInfoTop + (kInfoLines - 1) * kInfoStep + metrics.height() + kMargin;
    // The frame only grows; it keeps its template height when that is already enough.
    infos->resize(infos->width(), std::max(infos->height(), nInfoBottom - infos->y()));

    const QRect rcNote = metrics.boundingRect(NoteText()).translated(kNotePos);
    // The dialog takes the largest of the shifted template size, the frame, the note and the plan
    // area, each with its margin.
    const int nWidth = std::max({units.X(425) + nShift, infos->geometry().right() + kMargin,
                                 rcNote.right() + kMargin, kPlanRight + kMargin});
    const int nHeight =
        std::max({units.Y(197), infos->geometry().bottom() + kMargin,
                  kNotePos.y() + metrics.height() + kMargin, kPlanBottom + kMargin});
    setFixedSize(nWidth, nHeight);

    // Over the plan, left of the controls: the seats for the keyboard, last
    // in the tab order.
    m_pSurface = new PlanSurface(*m_pCegep, this);
    // The surface covers the plan side from top to bottom and stops where the control column
    // starts.
    m_pSurface->setGeometry(0, 0, kColumnLeftPixels, nHeight);
    m_pSurface->setToolTip(
        QStringLiteral("Flèches : changer de poste ; Entrée ou Espace : choisir"));
    // Lowered beneath the controls created before it, so they stay on top where they meet it.
    m_pSurface->lower();
    setTabOrder(nettoyer, m_pSurface);

    // The combo is filled and set to room 0 before the signals are connected, so filling it does
    // not reach OnSelChangeLocal.
    QtComboBox combo(m_comboPlan);
    m_pCegep->FillRoomCombo(combo);
    combo.SetCurSel(m_nLocal);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(nettoyer, &QPushButton::clicked, this, &CDlgPlan::OnNettoyer);
    connect(m_comboPlan, &QComboBox::currentIndexChanged, this, &CDlgPlan::OnSelChangeLocal);
    connect(m_pSurface, &PlanSurface::seatFocused, this, &CDlgPlan::OnSeatFocused);
    connect(m_pSurface, &PlanSurface::seatPicked, this, &CDlgPlan::OnSeatPicked);
    // Gives the frame its no-user description from the start.
    ShowInfos();
}

void CDlgPlan::DrawPlan(int nLocal, QPainter& dc) const
{
    int nIndex = 0;
    // nIndex counts every workstation of the room, placed or not, so the number drawn matches the
    // index that the surface and OnSeatFocused use.
    for (const COrdi& ordi : m_pCegep->m_locaux[static_cast<std::size_t>(nLocal)].Ordis()) {
        const int i = nIndex++;
        if (!IsPlaced(ordi))
            continue;
        // Grey for a workstation with no host, blue for the marked one, black for a host with no
        // user, red for a host with a user; the mark wins over the rest.
        const QPen* pen = &m_penGris;
        if (ordi.m_bMarque)
            pen = &m_penBleu;
        else if (!ordi.m_strHote.empty())
            pen = ordi.m_user.IsEmpty() ? &m_penNoir : &m_penRouge;
        // The caller's pen is saved and put back after each square.
        const QPen penAncien = dc.pen();
        dc.setPen(*pen);
        const QRect rcSquare = Square(ordi.m_ptPlan);
        dc.drawRect(rcSquare);

        dc.setPen(QColor(0, 0, 0));
        // Opaque mode with a white background paints white behind the number so it stays readable
        // over the outline.
        dc.setBackgroundMode(Qt::OpaqueMode);
        dc.setBackground(QColor(255, 255, 255));
        // Widened by one pixel so the number is centred on the 40 pixels the outline covers.
        dc.drawText(rcSquare.adjusted(0, 0, 1, 1), Qt::AlignCenter | Qt::TextSingleLine,
                    QString::number(i));
        dc.setBackgroundMode(Qt::TransparentMode);
        // The matricule goes under the square, its top on the square's bottom row.
        TextOut(dc, {ordi.m_ptPlan.x - kDemiCote, ordi.m_ptPlan.y + kDemiCote - 1},
                ToQt(ordi.m_user.m_strMatricule));
        dc.setPen(penAncien);
    }

    // The info lines appear only while a user is picked, in the same order ShowInfos uses.
    if (!m_user.IsEmpty()) {
        const std::string* const lines[kInfoLines] = {&m_user.m_strMatricule, &m_user.m_strNom,
                                                      &m_user.m_strPrenom, &m_user.m_strContexte};
        for (int n = 0; n < kInfoLines; ++n)
            TextOut(dc, {kInfoX, kInfoTop + n * kInfoStep}, ToQt(*lines[n]));
    }
    TextOut(dc, kNotePos, NoteText());
}

void CDlgPlan::OnLButtonDown(const QPoint& point)
{
    // Every placed workstation is visited: those not hit lose their mark, and if squares overlap,
    // the last one hit supplies m_user.
    bool bFound = false;
    // Starts at -1 because it is incremented before use, so unplaced workstations keep their index
    // too.
    int nIndex = -1;
    for (COrdi& ordi : m_pCegep->m_locaux[static_cast<std::size_t>(m_nLocal)].Ordis()) {
        ++nIndex;
        if (!IsPlaced(ordi))
            continue;
        if (!IsInSquare(ordi.m_ptPlan, point)) {
            ordi.m_bMarque = false;
            continue;
        }
        ordi.m_bMarque = true;
        bFound = true;
        m_user.Copy(ordi.m_user);
        m_pSurface->SetCurrentSeat(nIndex);
        // A workstation with no host is still marked and its user picked; the message only tells
        // the user.
        if (ordi.m_strHote.empty())
            m_choosers.ShowMessage(this, QStringLiteral("ordi non listé ;-("));
    }
    // A click on empty space clears the pick, which ShowInfos and the repaint then reflect.
    if (!bFound)
        m_user.Clear();
    ShowInfos();
    update();
}

void CDlgPlan::OnSeatFocused(int index)
{
    const auto ordis = m_pCegep->m_locaux[static_cast<std::size_t>(m_nLocal)].Ordis();
    // Indexes come from the surface; one outside the room's list is ignored.
    if (index < 0 || index >= static_cast<int>(ordis.size()))
        return;
    // Unplaced workstations keep their flag; they are not drawn, so it does not show.
    for (COrdi& ordi : ordis)
        if (IsPlaced(ordi))
            ordi.m_bMarque = false;
    COrdi& picked = ordis[static_cast<std::size_t>(index)];
    picked.m_bMarque = true;
    m_user.Copy(picked.m_user);
    ShowInfos();
    update();
}

void CDlgPlan::OnSeatPicked(int index)
{
    // OnSeatFocused marks the seat and copies its user first, so m_user is already set when the
    // checks below run.
    OnSeatFocused(index);
    const auto ordis = m_pCegep->m_locaux[static_cast<std::size_t>(m_nLocal)].Ordis();
    // Checked again because OnSeatFocused returns silently on a bad index.
    if (index < 0 || index >= static_cast<int>(ordis.size()))
        return;
    if (ordis[static_cast<std::size_t>(index)].m_strHote.empty())
        m_choosers.ShowMessage(this, QStringLiteral("ordi non listé ;-("));
    // A seat whose user is empty leaves the dialog open.
    if (!m_user.IsEmpty())
        accept();
}

void CDlgPlan::ShowInfos()
{
    QStringList lines;
    // Empty fields are left out, so a user with only a matricule reads as that matricule alone.
    for (const std::string* line :
         {&m_user.m_strMatricule, &m_user.m_strNom, &m_user.m_strPrenom, &m_user.m_strContexte})
        if (!line->empty())
            lines << ToQt(*line);
    m_pInfos->setAccessibleDescription(lines.isEmpty() ? QStringLiteral("aucun utilisateur choisi")
                                                       : lines.join(QStringLiteral(", ")));
}

void CDlgPlan::OnNettoyer()
{
    // Only the room shown is cleared; m_user and the info lines keep the last pick.
    m_pCegep->m_locaux[static_cast<std::size_t>(m_nLocal)].ClearUsers();
    update();
}

void CDlgPlan::OnSelChangeLocal(int index)
{
    // The combo sends -1 when it is emptied; that and any index past the rooms leave m_nLocal as
    // it was.
    if (index < 0 || index >= NB_LOCAUX)
        return;
    m_nLocal = index;
    // The surface follows the room so its seat indexes refer to the same workstations.
    m_pSurface->SetRoom(index);
    update();
}

void CDlgPlan::paintEvent(QPaintEvent* event)
{
    // The base class paints first so the plan lands on top of the background; the white brush
    // fills the squares.
    QDialog::paintEvent(event);
    QPainter dc(this);
    dc.setFont(m_font);
    dc.setPen(QColor(0, 0, 0));
    dc.setBrush(QColor(255, 255, 255));
    DrawPlan(m_nLocal, dc);
}

void CDlgPlan::mousePressEvent(QMouseEvent* event)
{
    // The position is in dialog pixels, the coordinates the plan is drawn in.
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CDlgPlan::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A double click arrives after a press, so the pick is redone here before deciding whether
        // to accept.
        OnLButtonDown(event->position().toPoint());
        if (!m_user.IsEmpty())
            accept();
    }
    // The base class would treat the event as one more button press.
    event->accept();
}
