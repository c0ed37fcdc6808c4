#pragma once

#include "model/User.h"

#include <QDialog>
#include <QFont>
#include <QPen>

class CCegep;
class IChoosers;
class PlanSurface;
class QComboBox;
class QGroupBox;
class QPainter;

// The floor plan of one room: each placed workstation a square coloured by
// its state. A click picks the workstation's last user; a double click on an
// occupied one, or OK after picking it, hands that user to the main window.
class CDlgPlan final : public QDialog
{
    Q_OBJECT
public:
    CDlgPlan(CCegep* pCegep, IChoosers& choosers, QWidget* parent = nullptr);

    // Draws room `nLocal` and the picked user's details; `dc` carries m_font.
    void DrawPlan(int nLocal, QPainter& dc) const;
    // Marks the workstation under `point` and picks its user; unmarks the
    // others of the room shown.
    void OnLButtonDown(const QPoint& point);
    void OnNettoyer();
    // The keyboard's picks: moving to a seat picks it as a click does, with
    // no message; Enter picks it as a double click does.
    void OnSeatFocused(int index);
    void OnSeatPicked(int index);

    // The user last located at the workstation of the last click; empty when
    // that click hit no workstation.
    CUser m_user;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void OnSelChangeLocal(int index);
    // Gives screen readers the picked user's details drawn in "Infos...".
    void ShowInfos();

    QPen m_penNoir;
    QPen m_penBleu;
    QPen m_penGris;
    QPen m_penRouge;
    int m_nLocal = 0;
    QFont m_font;
    QComboBox* m_comboPlan = nullptr;
    PlanSurface* m_pSurface = nullptr;
    QGroupBox* m_pInfos = nullptr;
    CCegep* m_pCegep;
    IChoosers& m_choosers;
};
