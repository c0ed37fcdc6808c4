/*
 * Scales template sizes to pixels: TemplateFont sizes the shared family, and DialogUnits measures
 * a font once, then scales X and Y by its base units with rounded integer arithmetic.
 */
#include "ui/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace {

QString DialogFamily()
{
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return family;
}

// Rounds halves away from zero, in 64 bits so the product cannot overflow: MulDiv(8, 96, 72) is
// (768 + 36) / 72 = 11, so TemplateFont(8) is 11 pixels.
int MulDiv(int value, int numerator, int denominator)
{
    const long long scaled = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((scaled >= 0 ? scaled + half : scaled - half) / denominator);
}

} // namespace

QFont TemplateFont(int points)
{
    QFont font(DialogFamily());
    font.setPixelSize(MulDiv(points, 96, 72));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width over 26 is twice the average width; adding 1 and halving rounds it, so
    // 338 pixels gives (13 + 1) / 2 = 7.
    m_nBaseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_nBaseY = metrics.height();
}

int DialogUnits::X(int units) const
{
    return MulDiv(units, m_nBaseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, m_nBaseY, 8);
}

QRect DialogUnits::Rect(int x, int y, int w, int h) const
{
    return {X(x), Y(y), X(w), Y(h)};
}

QSize DialogUnits::Size(int w, int h) const
{
    return {X(w), Y(h)};
}
