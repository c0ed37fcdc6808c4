#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// The dialog font of a template: Tahoma when its file can be loaded, else the
// closest free sans font. `points` are converted at 96 dots per inch so the
// layout keeps the template's proportions on any screen.
QFont TemplateFont(int points);

// Converts dialog-template units to pixels from the dialog font's base units:
// the average width of the 52 letters per 4 units across, the font height per
// 8 units down.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int w, int h) const;
    QSize Size(int w, int h) const;

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }

private:
    int m_nBaseX;
    int m_nBaseY;
};
