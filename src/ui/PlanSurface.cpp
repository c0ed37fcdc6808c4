/*
 * Exposes the seats of the room shown to the keyboard and to screen readers. PlanSurface keeps the
 * room index and the current seat, computes each seat's square from its workstation's plan point,
 * and paints only the focus frame. PlanAccessible presents the surface as a list whose children
 * are SeatAccessible items. Each item is a position in Seats() that resolves to a workstation
 * index whenever it is read, so items follow room changes. Arrow keys and accessibility actions
 * both end in MoveTo or Pick, which emit the signals the dialog answers.
 */
#include "ui/PlanSurface.h"

#include "ui/AccessibleItems.h"

#include "model/Cegep.h"
#include "ui/Cp1252.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Half the side of a seat square, in pixels: a plan point at (100, 60) gives a 40-by-40 QRect from
// (80, 40) to (119, 79).
constexpr int kDemiCote = 20;

QRect SquareOf(const COrdi& ordi)
{
    return {ordi.m_ptPlan.x - kDemiCote, ordi.m_ptPlan.y - kDemiCote, 2 * kDemiCote, 2 * kDemiCote};
}

class SeatAccessible final : public AccessibleListItem<PlanSurface>
{
public:
    using AccessibleListItem::AccessibleListItem;

    // An item whose position is past the end of the current seat list gives no name, rectangle or
    // state, and its actions do nothing.
    bool isValid() const override { return Index() >= 0; }
    // Names come from the model; a screen reader cannot rename a seat.
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_pOwner->SeatName(Index()) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // SeatRect is in the surface's coordinates, and accessibility wants screen coordinates,
        // hence the shift by the surface's global origin.
        return m_pOwner->SeatRect(Index()).translated(m_pOwner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = m_pOwner->IsMarked(Index());
        // Focus is reported only while the surface holds the keyboard focus, so the seat the
        // keyboard left is not announced as focused.
        s.focused = m_pOwner->hasFocus() && m_pOwner->CurrentSeat() == Index();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& actionName) override
    {
        if (!isValid())
            return;
        // Press picks the seat as Enter does; set focus moves the keyboard there and announces it,
        // as an arrow key would.
        if (actionName == pressAction()) {
            m_pOwner->Pick(Index());
        } else if (actionName == setFocusAction()) {
            m_pOwner->setFocus(Qt::OtherFocusReason);
            m_pOwner->MoveTo(Index());
        }
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Entrée"), QStringLiteral("Espace")};
        return {};
    }

private:
    // The workstation index of this item in the room shown; -1 when gone.
    int Index() const
    {
        if (!m_pOwner)
            return -1;
        // Seats() is rebuilt on each call, so the position maps into the room shown now: position
        // 2 with seats {0, 3, 5} reads workstation 5; in a room with two seats it reads -1.
        const std::vector<int> seats = m_pOwner->Seats();
        return m_nPosition < static_cast<int>(seats.size())
                   ? seats[static_cast<std::size_t>(m_nPosition)]
                   : -1;
    }
};

class PlanAccessible final : public QAccessibleWidget
{
public:
    explicit PlanAccessible(PlanSurface* surface) : QAccessibleWidget(surface, QAccessible::List) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Plan du local %1").arg(Surface()->RoomName());
        if (t == QAccessible::Description)
            return QStringLiteral(
                "Flèches : changer de poste ; Entrée ou Espace : choisir le poste");
        return QAccessibleWidget::text(t);
    }

    // One child per placed workstation of the room shown.
    int childCount() const override { return static_cast<int>(Surface()->Seats().size()); }

    // Items are positions in the room shown: each reads its seat afresh.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The lambda builds an item bound to this surface and this position when m_items needs
        // one.
        return m_items.At(index, [this, index] { return new SeatAccessible(Surface(), index); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int index = m_items.IndexOf(child);
        // A held item whose position lies past the end, after a switch to a smaller room, is
        // reported as no child.
        return index < childCount() ? index : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Squares are tested in list order, so where they overlap the lower workstation index
        // wins; x and y are screen coordinates, matching rect().
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // Maps the current workstation index back to its list position, which is the child number
        // screen readers use.
        const std::vector<int> seats = Surface()->Seats();
        const auto it = std::find(seats.begin(), seats.end(), Surface()->CurrentSeat());
        if (!Surface()->hasFocus() || it == seats.end())
            return nullptr;
        return child(static_cast<int>(it - seats.begin()));
    }

private:
    // The constructor always receives a PlanSurface, so the static cast holds.
    PlanSurface* Surface() const { return static_cast<PlanSurface*>(widget()); }

    // mutable so that the const child() and indexOfChild() can use it.
    mutable AccessibleItems m_items;
};

} // namespace

PlanSurface::PlanSurface(const CCegep& cegep, QWidget* parent) : QWidget(parent), m_cegep(cegep)
{
    InstallAccessibleInterface<PlanSurface, PlanAccessible>();
    setObjectName(QStringLiteral("planSurface"));
    setFocusPolicy(Qt::StrongFocus);
    // The dialog draws the plan and takes its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

const CLocal& PlanSurface::Room() const
{
    // SetRoom only stores indexes from 0 to NB_LOCAUX - 1, and m_nLocal starts at 0.
    return m_cegep.m_locaux[static_cast<std::size_t>(m_nLocal)];
}

void PlanSurface::SetRoom(int nLocal)
{
    // An out-of-range index is ignored, leaving the room and the seat as they were.
    if (nLocal < 0 || nLocal >= NB_LOCAUX)
        return;
    m_nLocal = nLocal;
    // The old seat index belongs to the previous room, so the keyboard starts over; focusInEvent
    // or the first arrow key picks a new one.
    m_nCurrent = -1;
    if (QAccessible::isActive()) {
        // The surface's accessible name holds the room name, so a name change lets screen readers
        // hear the new room.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void PlanSurface::SetCurrentSeat(int index)
{
    // No signal and no announcement: the dialog already knows about a pick made with the mouse.
    m_nCurrent = index;
    update();
}

std::vector<int> PlanSurface::Seats() const
{
    std::vector<int> seats;
    int index = 0;
    for (const COrdi& ordi : Room().Ordis()) {
        // A workstation left at the default-constructed CPoint has no place on the plan and is not
        // a seat; indexes still count it, so they stay Ordis() positions.
        if (ordi.m_ptPlan != CPoint{})
            seats.push_back(index);
        ++index;
    }
    return seats;
}

QRect PlanSurface::SeatRect(int index) const
{
    // index must be a valid Ordis() position; SeatRect, IsMarked and SeatName do no check.
    return SquareOf(Room().Ordis()[static_cast<std::size_t>(index)]);
}

bool PlanSurface::IsMarked(int index) const
{
    return Room().Ordis()[static_cast<std::size_t>(index)].m_bMarque;
}

QString PlanSurface::RoomName() const
{
    return ToQt(Room().m_strLocal);
}

QString PlanSurface::SeatName(int index) const
{
    const COrdi& ordi = Room().Ordis()[static_cast<std::size_t>(index)];
    const CUser& user = ordi.m_user;
    // An empty user reads as free; otherwise the non-empty parts among m_strMatricule, m_strPrenom
    // and m_strNom, in that order, joined by blanks.
    QString who = QStringLiteral("libre");
    if (!user.IsEmpty()) {
        QStringList parts;
        for (const std::string* part : {&user.m_strMatricule, &user.m_strPrenom, &user.m_strNom})
            if (!part->empty())
                parts << ToQt(*part);
        who = parts.join(u' ');
    }
    // Index 4 with user parts A and B reads "Poste 4, <workstation name>, A B"; an empty m_strHote
    // adds ", ordi non listé".
    QString name =
        QStringLiteral("Poste %1, %2, %3").arg(index).arg(ToQt(Room().WorkstationName(index)), who);
    if (ordi.m_strHote.empty())
        name += QStringLiteral(", ordi non listé");
    return name;
}

int PlanSurface::NextSeat(int key) const
{
    const std::vector<int> seats = Seats();
    // With no seats, -1, which keyPressEvent ignores.
    if (seats.empty())
        return -1;
    if (key == Qt::Key_Home)
        return seats.front();
    if (key == Qt::Key_End)
        return seats.back();
    // Without a current seat, any move key lands on the first seat.
    if (m_nCurrent < 0)
        return seats.front();
    // The nearest seat in the key's direction, one in line with the current
    // seat before one beside it.
    const QPoint from = SeatRect(m_nCurrent).center();
    // best stays m_nCurrent until some seat lies ahead, so with nothing ahead the key leaves the
    // keyboard where it is and keyPressEvent does nothing.
    int best = m_nCurrent;
    int bestScore = 0;
    for (const int seat : seats) {
        // The current seat has d = (0, 0), so its ahead is 0 and it is skipped, as is any seat
        // with the same centre.
        const QPoint d = SeatRect(seat).center() - from;
        int ahead = 0;
        int aside = 0;
        switch (key) {
        case Qt::Key_Right:
            ahead = d.x();
            aside = d.y();
            break;
        case Qt::Key_Left:
            ahead = -d.x();
            aside = d.y();
            break;
        case Qt::Key_Down:
            ahead = d.y();
            aside = d.x();
            break;
        case Qt::Key_Up:
            ahead = -d.y();
            aside = d.x();
            break;
        default:
            // Home and End returned above and keyPressEvent passes only arrows besides, so this
            // branch only guards other callers.
            return m_nCurrent;
        }
        if (ahead <= 0)
            continue;
        // Sideways distance counts double. Moving right, a seat 40 ahead and 10 down scores 60 and
        // beats one 30 ahead and 20 down, which scores 70.
        const int score = ahead + 2 * std::abs(aside);
        // Ties keep the seat found first, the lower index.
        if (best == m_nCurrent || score < bestScore) {
            best = seat;
            bestScore = score;
        }
    }
    return best;
}

void PlanSurface::MoveTo(int index)
{
    m_nCurrent = index;
    update();
    // seatFocused lets the dialog pick the seat as a click would; the move is then announced to
    // screen readers.
    emit seatFocused(index);
    AnnounceFocus();
}

void PlanSurface::Pick(int index)
{
    m_nCurrent = index;
    update();
    emit seatPicked(index);
}

void PlanSurface::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // A key that finds no new seat (no seats, or nothing further that way) moves and announces
        // nothing, yet is still accepted below.
        if (const int next = NextSeat(event->key()); next >= 0 && next != m_nCurrent)
            MoveTo(next);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a current seat, Enter and Space do nothing but are still accepted, so they do
        // not go on to the parent widget.
        if (m_nCurrent >= 0)
            Pick(m_nCurrent);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Other keys go to QWidget, which leaves them for the parent; returning here skips the
        // accept below.
        return;
    }
    event->accept();
}

void PlanSurface::focusInEvent(QFocusEvent* event)
{
    // The keyboard starts on the seat picked last, else on the first one;
    // arriving there picks nothing.
    if (m_nCurrent < 0) {
        const std::vector<int> seats = Seats();
        // The first marked seat in index order wins.
        const auto marked =
            std::find_if(seats.begin(), seats.end(), [this](int i) { return IsMarked(i); });
        if (marked != seats.end())
            m_nCurrent = *marked;
        else if (!seats.empty())
            m_nCurrent = seats.front();
    }
    // The seat is chosen before the base handler runs, and the announcement comes last so that it
    // names that seat.
    QWidget::focusInEvent(event);
    update();
    AnnounceFocus();
}

void PlanSurface::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The update erases the frame, since paintEvent draws nothing without focus.
    update();
}

void PlanSurface::AnnounceFocus()
{
    // Nothing is announced while the surface lacks focus or no accessibility client is active.
    if (!hasFocus() || !QAccessible::isActive())
        return;
    const std::vector<int> seats = Seats();
    const auto it = std::find(seats.begin(), seats.end(), m_nCurrent);
    QAccessibleEvent event(this, QAccessible::Focus);
    // With no current seat among the seats, the event announces the surface itself, without a
    // child.
    if (it != seats.end())
        event.setChild(static_cast<int>(it - seats.begin()));
    QAccessible::updateAccessibility(&event);
}

void PlanSurface::paintEvent(QPaintEvent*)
{
    // Without focus or a current seat nothing is painted, so the plan beneath shows untouched.
    if (!hasFocus() || m_nCurrent < 0)
        return;
    // A dotted frame just outside the square shows where the keyboard stands.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws a QRect one pixel wider and taller, so the uneven adjust puts the dotted
    // line exactly 4 pixels outside the square on every side: x 76 and 123 around a square from 80
    // to 119.
    painter.drawRect(SeatRect(m_nCurrent).adjusted(-4, -4, 3, 3));
}
