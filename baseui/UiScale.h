#pragma once

#include <QSize>

class QFont;
class QWidget;

// Sizes that were laid out in pixels of the classic small dialog font at 96 dpi (an average
// character width of about 5.5 pixels) become sizes for the font the program runs with: column
// widths, label columns, pane sizes and the like go through here, and nothing else hard-codes
// such pixels. A size the user chose (a column dragged wider, a saved layout) is kept as it is
// and never passes through here.
//
// The results are in Qt's device-independent pixels. Qt multiplies those by the screen's device
// pixel ratio when it lays out and paints, so a 2x screen gets twice the device pixels without a
// factor here; the font's average width is measured in the same device-independent pixels, so a
// larger font or a font set for a higher logical dpi widens everything alike.
namespace UiScale {

// The average character width the classic sizes assume.
constexpr double kClassicCharWidth = 5.5;

// The average width of the 52 Latin letters in the font, as dialog units measure a font.
double AverageCharWidth(const QFont& font);
// The factor from classic pixels to pixels of a font of that average character width; 1 for a
// width that is not positive.
double Factor(double averageCharWidth);

// Classic pixels in pixels of the font, rounded to the nearest pixel.
int Pixels(int classicPixels, const QFont& font);
// The same for the widget's font; the application's font without a widget.
int Pixels(int classicPixels, const QWidget* widget = nullptr);
QSize Size(const QSize& classic, const QWidget* widget = nullptr);

}  // namespace UiScale
