/*
 * Draws every program icon as vector shapes on a 16 x 16 design grid. Each QIcon holds a
 * ProgramIconEngine that keeps only its IconId; on each paint or pixmap request, the engine maps
 * the grid onto the target rectangle and dispatches to a paint function, so each size is drawn
 * fresh. The list functions return icons and meanings in matching index order, so entry i of one
 * describes entry i of the other.
 */
#include "ui/Icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

const QColor kGreen(40, 170, 60);
const QColor kRed(215, 45, 45);
const QColor kGrey(160, 160, 160);
const QColor kOutline(40, 40, 40);

// A small person: head and shoulders, in a 16 x 16 design grid.
QPainterPath PersonPath()
{
    // The head and the body are merged into one path, so the fill, the clip and the outline all
    // use the same shape.
    QPainterPath path;
    path.addEllipse(QRectF(5.0, 1.0, 6.0, 6.0));
    QPainterPath body;
    body.moveTo(2.5, 15.0);
    body.lineTo(2.5, 12.0);
    body.cubicTo(2.5, 9.0, 5.0, 8.0, 8.0, 8.0);
    body.cubicTo(11.0, 8.0, 13.5, 9.0, 13.5, 12.0);
    body.lineTo(13.5, 15.0);
    body.closeSubpath();
    return path.united(body);
}

void PaintPerson(QPainter& p, const QColor& fill, const QColor& stripes)
{
    const QPainterPath person = PersonPath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(person);
    // A default QColor is invalid, which means no stripes. The stripes are clipped to the person
    // so that only its inside is hatched.
    if (stripes.isValid()) {
        p.save();
        p.setClipPath(person);
        p.setPen(QPen(stripes, 1.6));
        // Each line runs from (d, 16) to (d + 16, 0). Starting at d = -16 puts the first line
        // through the top-left corner, and the last one, d = 12.5, ends at (28.5, 0), so the
        // hatching covers the whole grid.
        for (double d = -16.0; d < 16.0; d += 3.5)
            p.drawLine(QPointF(d, 16.0), QPointF(d + 16.0, 0.0));
        p.restore();
    }
    // The outline is drawn after the fill and stripes so that neither covers the edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 0.8));
    p.drawPath(person);
}

void PaintSelf(QPainter& p)
{
    PaintPerson(p, QColor(60, 120, 215), {});
    // A small gold star: this is you.
    QPainterPath star;
    // The star has ten points that alternate between an outer radius of 3.4 and an inner radius of
    // 1.4, stepping 36 degrees from straight up. Point 0 is (12.5, 0.1), the top tip.
    const QPointF c(12.5, 3.5);
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 3.4 : 1.4;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(QColor(250, 200, 30));
    p.setPen(QPen(QColor(150, 100, 0), 0.6));
    p.drawPath(star);
}

// The application icon: a screen with a person being looked at.
void PaintApp(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(70, 90, 120));
    p.drawRoundedRect(QRectF(0.5, 1.5, 15.0, 11.0), 1.5, 1.5);
    p.setBrush(QColor(200, 230, 250));
    p.drawRect(QRectF(2.0, 3.0, 12.0, 8.0));
    p.setBrush(QColor(70, 90, 120));
    p.drawRect(QRectF(6.0, 12.5, 4.0, 1.5));
    p.drawRect(QRectF(4.0, 14.0, 8.0, 1.5));
    // At half scale from (4, 3.2), the person spans x 5.25 to 10.75 and y 3.7 to 10.7, which lies
    // inside the screen's light area (x 2 to 14, y 3 to 11).
    p.save();
    p.translate(4.0, 3.2);
    p.scale(0.5, 0.5);
    PaintPerson(p, kGreen, {});
    p.restore();
}

class ProgramIconEngine final : public QIconEngine
{
public:
    explicit ProgramIconEngine(IconId id) : m_id(id) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The painter's state is saved and restored so the caller's painter is left unchanged. For
        // example, a 32 x 32 rect gives a scale of 2; a rect that is not square stretches the
        // icon.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        // Only the Disabled mode changes the look; the other modes paint the same.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.45);
        Paint(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A transparent fill keeps the area outside the shapes see-through. The pixmap goes
        // through paint, so both paths draw the same image.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(m_id); }

private:
    void Paint(QPainter& p) const
    {
        // There is no default case, so an id outside these cases paints nothing.
        switch (m_id) {
        case kIconApp:
            PaintApp(p);
            break;
        case kIconGreen:
            PaintPerson(p, kGreen, {});
            break;
        case kIconRed:
            PaintPerson(p, kRed, {});
            break;
        case kIconGrey:
            PaintPerson(p, kGrey, {});
            break;
        case kIconSelf:
            PaintSelf(p);
            break;
        case kIconGreenStripes:
            PaintPerson(p, kGrey, kGreen);
            break;
        case kIconRedStripes:
            PaintPerson(p, kGrey, kRed);
            break;
        }
    }

    IconId m_id;
};

} // namespace

QIcon ProgramIcon(IconId id)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ProgramIconEngine(id));
}

std::vector<QIcon> UserListIcons()
{
    // The order fixes the image indexes that list rows use: 0 green, 1 red, 2 grey, 3 self.
    return {ProgramIcon(kIconGreen), ProgramIcon(kIconRed), ProgramIcon(kIconGrey),
            ProgramIcon(kIconSelf)};
}

std::vector<QIcon> FavorisIcons()
{
    return {ProgramIcon(kIconGreen), ProgramIcon(kIconRed), ProgramIcon(kIconGrey),
            ProgramIcon(kIconGreenStripes), ProgramIcon(kIconRedStripes)};
}

std::vector<QString> UserListIconMeanings()
{
    // The grey image has an empty meaning, so grey rows get no tooltip and no state text in
    // ListModel.
    return {QStringLiteral("message envoyé"), QStringLiteral("message non confirmé"), QString(),
            QStringLiteral("vous")};
}

std::vector<QString> FavorisIconMeanings()
{
    return {QStringLiteral("message envoyé"), QStringLiteral("message non confirmé"), QString(),
            QStringLiteral("connecté"), QStringLiteral("non connecté")};
}
