#pragma once

#include <QWidget>

#include <vector>

class CCegep;
class CLocal;

// The keyboard's and the screen reader's way into the floor plan: lies over
// the drawn plan (mouse clicks pass through to the dialog), takes the focus,
// moves from seat to seat with the arrow keys in the plan's geometry and
// exposes each placed workstation as an item named by its number, its
// workstation name and the user there.
class PlanSurface final : public QWidget
{
    Q_OBJECT
public:
    PlanSurface(const CCegep& cegep, QWidget* parent);

    void SetRoom(int nLocal);
    // The workstation index the keyboard stands on; -1 for none.
    int CurrentSeat() const { return m_nCurrent; }
    // Follows a mouse pick without announcing it as a move.
    void SetCurrentSeat(int index);
    // Placed workstations of the room shown, in index order.
    std::vector<int> Seats() const;
    QString SeatName(int index) const;
    // The seat's square, in the surface's pixels (the dialog's own).
    QRect SeatRect(int index) const;
    QString RoomName() const;
    bool IsMarked(int index) const;

    // Moves to a seat as the arrow keys do, or picks it as Enter does.
    void MoveTo(int index);
    void Pick(int index);

signals:
    // The keyboard moved to a seat: pick it as a click would.
    void seatFocused(int index);
    // Enter or Space on a seat: pick it as a double click would.
    void seatPicked(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const CLocal& Room() const;
    int NextSeat(int key) const;
    void AnnounceFocus();

    const CCegep& m_cegep;
    int m_nLocal = 0;
    int m_nCurrent = -1;
};
