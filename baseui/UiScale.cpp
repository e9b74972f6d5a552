/*
 * Scales classic pixel sizes by the font's average letter width over kClassicCharWidth. The widget
 * and Size forms both end in the font overload, so rounding happens in one place.
 */
#include "baseui/UiScale.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

namespace UiScale {

namespace {

const QString& Alphabet()
{
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return letters;
}

}  // namespace

double AverageCharWidth(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(Alphabet()) / Alphabet().size();
}

double Factor(double averageCharWidth)
{
    return averageCharWidth > 0 ? averageCharWidth / kClassicCharWidth : 1.0;
}

int Pixels(int classicPixels, const QFont& font)
{
    // A font averaging 6.6 pixels gives a factor of 1.2, so 100 becomes 120; lround takes halves
    // away from zero.
    return static_cast<int>(std::lround(classicPixels * Factor(AverageCharWidth(font))));
}

int Pixels(int classicPixels, const QWidget* widget)
{
    return Pixels(classicPixels, widget ? widget->font() : QApplication::font());
}

QSize Size(const QSize& classic, const QWidget* widget)
{
    return QSize(Pixels(classic.width(), widget), Pixels(classic.height(), widget));
}

}  // namespace UiScale
