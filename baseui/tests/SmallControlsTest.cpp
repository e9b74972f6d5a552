/*
 * Checks text drawing, a coloured label, image lists, a button toolbar and an icon button by
 * painting into memory images and comparing pixels, rectangles and return values. The helpers
 * supply a white canvas, an exact-colour pixel counter and a way to render a widget without
 * showing it. Expected positions come from measured text sizes or are written out as numbers, so a
 * change in rounding or spacing makes a test fail. The toolbar test also fixes an order of calls:
 * buttons are added, the dialog is handed over, and only then can initialisation succeed.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include "baseui/CAlphaImageList.h"
#include "baseui/CXColorStatic.h"
#include "baseui/DialogToolbar.h"
#include "baseui/GdiplusText.h"
#include "baseui/IconControl.h"
#include "baseui/WidgetIds.h"

namespace {

QImage Canvas()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The comparison is exact and includes alpha, so antialiased edge pixels with blended colours are
// not counted. That is why callers ask for more than a small number of pixels, not for an exact
// total.
int CountPixels(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

TEST(GdiplusText, BoxesFollowTheAnchorAndTheMeasuredSize)
{
    GdiplusText text(L"Liberation Sans", 16, 0x000000, GdiplusText::Regular);
    QImage image = Canvas();
    QPainter painter(&image);
    const QSizeF size = text.GetSize(painter, L"Track 12");
    ASSERT_GT(size.width(), 10);
    ASSERT_GT(size.height(), 10);
    // Boxes are whole pixels in size, so the measured fractions are rounded up before they are
    // compared.
    const double w = std::ceil(size.width()), h = std::ceil(size.height());
    const QPointF at(100, 50);
    struct Row
    {
        int anchor;
        QRectF box;
    };
    // Both hex digits of the anchor change together here: 0 starts the box at the point, 1 centres
    // it and 2 ends it there. The centring is done in doubles, so a width of 60 puts the left edge
    // at 100 - 30.5 = 69.5 and not on a whole pixel.
    for (const Row& row : {Row{0x00, QRectF(100, 50, w, h)},
                           Row{0x11, QRectF(100 - (w + 1) / 2, 50 - (h + 1) / 2, w, h)},
                           Row{0x22, QRectF(100 - w, 50 - h, w, h)}}) {
        EXPECT_EQ(text.DrawTextW(painter, L"Track 12", at, row.anchor), row.box) << row.anchor;
        text.SetOutline(true);
        // An outline adds one pixel on every side, so the reported box moves up and left by one
        // and grows by two in each direction.
        EXPECT_EQ(text.DrawTextW(painter, L"Track 12", at, row.anchor),
                  row.box.adjusted(-1, -1, 1, 1));
        text.SetOutline(false);
    }

    // Two lines: the wider one's width, one line spacing more in height.
    const QSizeF wide = text.GetSize(painter, L"Track 12 and more");
    const QSizeF two = text.GetSize(painter, L"Track 12\nTrack 12 and more");
    EXPECT_EQ(two.width(), wide.width());
    EXPECT_GT(two.height(), 1.8 * size.height());
    EXPECT_LT(two.height(), 2.5 * size.height());

    // With no font set, or with one of size 0, drawing and measuring give empty results instead of
    // failing.
    GdiplusText none;
    EXPECT_EQ(none.DrawTextW(painter, L"x", at, 0), QRectF());
    EXPECT_EQ(none.GetSize(painter, L"x"), QSizeF(0, 0));
    none.SetFont(L"Liberation Sans", 0, GdiplusText::Bold);
    EXPECT_EQ(none.GetSize(painter, L"x"), QSizeF(0, 0));
}

TEST(GdiplusText, OutlineSurroundsTheGlyphsAndTheBoxFillsBehind)
{
    GdiplusText text(L"DejaVu Sans", 20, 0xFFFFFF, GdiplusText::Bold);
    text.SetColor(0xFFFFFF, 0x00FF00);
    text.SetOutline(true);
    QImage image = Canvas();
    image.fill(qRgb(0, 0, 80));
    QPainter painter(&image);
    const QRectF box = text.DrawTextW(painter, L"HI", QPointF(20, 20), 0);
    painter.end();
    const QRgb green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
    EXPECT_GT(CountPixels(image, green), 20);
    EXPECT_GT(CountPixels(image, white), 20);
    // Every outline pixel lies inside the box, which is the only place drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == green) {
                // The test point is the centre of the pixel, hence the added halves; a corner
                // could lie exactly on the box's edge.
                ASSERT_TRUE(box.contains(x + 0.5, y + 0.5)) << x << "," << y;
            }
    // The high byte of a colour is ignored, the box keeps its alpha.
    GdiplusText boxed(L"DejaVu Sans", 20, 0x12FF0000, GdiplusText::Regular);
    boxed.SetRect(true);
    boxed.SetRectColor(QColor(0, 0, 255));
    QImage second = Canvas();
    QPainter secondPainter(&second);
    const QRectF secondBox = boxed.DrawTextW(secondPainter, L"HI", QPointF(50, 30), 0);
    secondPainter.end();
    EXPECT_EQ(second.pixel(secondBox.left(), secondBox.top() + 1), qRgb(0, 0, 255))
        << "the box starts a pixel left";
    EXPECT_GT(CountPixels(second, qRgb(255, 0, 0)), 10);
}

// The image takes the widget's current size, so a widget has to be resized before it is rendered.
// Two renders can be compared as whole images only if their widgets have the same size.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    widget.render(&image);
    return image;
}

// The bold flag decides the weight, whatever the font asks for: 900 without the flag looks the
// same as 400, while 400 with the flag looks different.
TEST(CXColorStatic, ExplicitFontWeightFollowsTheBoldFlag)
{
    auto make = [](bool bold, int weight) {
        auto* label = new CXColorStatic;
        label->setText("Weight");
        label->resize(120, 30);
        label->SetTextColor(0x000000, false);
        label->SetBackgroundColor(0xFFFFFF, false);
        label->SetBold(bold, false);
        QFont font("DejaVu Sans");
        font.setPixelSize(16);
        font.setWeight(static_cast<QFont::Weight>(weight));
        label->SetFont(&font, false);
        return label;
    };
    std::unique_ptr<CXColorStatic> heavy(make(false, 900)), normal(make(false, 400)),
        bold(make(true, 400));
    EXPECT_EQ(heavy->GetOwnFont().weight(), QFont::Normal);
    EXPECT_EQ(Render(*heavy), Render(*normal));
    EXPECT_NE(Render(*bold), Render(*normal));
    // The top right corner of the 120 x 30 label lies away from the text, so it shows the plain
    // background colour.
    EXPECT_EQ(Render(*normal).pixel(119, 0), qRgb(255, 255, 255));
    heavy->SetFont(nullptr);
    EXPECT_EQ(heavy->GetOwnFont().weight(), QFont::Normal);
}

TEST(CAlphaImageList, BlackWhiteAndMaskSurviveInAllLists)
{
    // Black, white, the mask colour and a mid grey side by side in a 24-bit image.
    QImage strip(8, 2, QImage::Format_RGB32);
    const QRgb colors[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(192, 192, 192),
                           qRgb(100, 150, 200)};
    // Each colour fills two columns. Cut into images 4 pixels wide, image 0 holds black and white,
    // and image 1 holds the mask colour and (100, 150, 200).
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            strip.setPixel(x, y, colors[(x / 2) % 4]);
    CAlphaImageList list;
    EXPECT_EQ(list.AddBitmap(strip), 0) << "before Create";
    ASSERT_EQ(list.Create(4, 2, CAlphaImageList::WithAlpha, 2), 1);
    ASSERT_EQ(list.AddBitmap(strip), 1);
    EXPECT_EQ(list.GetImageCount(), 2);
    // One added bitmap fills three parallel lists: 0 is the normal one, 1 the darker one and 2 the
    // grey one. Black and white must stay opaque and unchanged in each of them.
    for (int selector : {0, 1, 2}) {
        const QImage image = list.GetImage(selector, 0);
        ASSERT_FALSE(image.isNull()) << selector;
        EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 255)) << selector;
        EXPECT_EQ(image.pixel(2, 0), qRgba(255, 255, 255, 255)) << selector;
        EXPECT_EQ(qAlpha(list.GetImage(selector, 1).pixel(0, 1)), 0) << "mask, " << selector;
        // Masked pixels become transparent but keep their colour: 192 is 0xC0, and the AND removes
        // the alpha before comparing.
        EXPECT_EQ(list.GetImage(selector, 1).pixel(0, 1) & 0xFFFFFFu, 0xC0C0C0u);
    }
    // The grey is the square root of the weighted brightness: 29.9 + 88.05 + 22.8 = 140.75,
    // divided by 255 is about 0.552, whose root times 255 is 189.45, cut to 189. The cast
    // truncates, so rounding in the list would give the same value here but not for every colour.
    const QRgb grey = list.GetImage(2, 1).pixel(2, 0);
    const int g =
        static_cast<int>(255 * std::sqrt((0.299 * 100 + 0.587 * 150 + 0.114 * 200) / 255));
    EXPECT_EQ(grey, qRgba(g, g, g, 255));
    const QRgb dark = list.GetImage(1, 1).pixel(2, 0);
    // A power of 1.4 darkens the middle tones and leaves 0 and 255 alone. Red 100 becomes about
    // 68.8, cut to 68.
    EXPECT_EQ(qRed(dark), static_cast<int>(255 * std::pow(100 / 255.0, 1.4)));
    // An unknown list or an index past the end gives a null image or icon.
    EXPECT_TRUE(list.GetImage(3, 0).isNull());
    EXPECT_TRUE(list.ExtractIconW(5, 0).isNull());

    // 32-bit images keep their alpha; other modes keep only the normal list.
    QImage alpha(4, 2, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 128));
    ASSERT_EQ(list.Create(4, 2, CAlphaImageList::WithAlpha, 1), 1);
    list.AddBitmap(alpha);
    EXPECT_EQ(qAlpha(list.GetImage(1, 0).pixel(0, 0)), 128);
    // Creating the list again discards its earlier images: the count below is 2, from this strip
    // alone.
    ASSERT_EQ(list.Create(4, 2, CAlphaImageList::MaskOnly, 1), 1);
    list.AddBitmap(strip);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.GetImage(2, 0).isNull());
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // The canvas content is not examined, only the result: 1 when an image was drawn, 0 when there
    // was none to draw.
    EXPECT_EQ(list.Draw(painter, QPoint(0, 0), 0, 0), 1);
    EXPECT_EQ(list.Draw(painter, QPoint(0, 0), 2, 0), 0);
}

}  // namespace

namespace {

TEST(DialogToolbar, ButtonsJoinAtInitAndLineUp)
{
    QWidget dialog;
    for (int id : {1001, 1002}) {
        // The dialog owns the buttons. It is declared before the toolbar, so it also outlives it.
        auto* button = new QToolButton(&dialog);
        WidgetIds::SetControlId(button, id);
    }
    QImage icon(16, 12, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    DialogToolbar toolbar;
    // A failed initialisation is not final: the same toolbar accepts buttons afterwards and
    // initialises once it has the dialog.
    EXPECT_FALSE(toolbar.Init()) << "no exchange yet";
    EXPECT_TRUE(toolbar.AddButton(1001, icon));
    EXPECT_TRUE(toolbar.AddButton(1002, icon));
    EXPECT_EQ(toolbar.GetButton(1001), nullptr) << "before Init";
    EXPECT_EQ(toolbar.GetBoundingBox(), QRect());
    toolbar.DoDataExchange(&dialog);
    ASSERT_TRUE(toolbar.Init());
    EXPECT_FALSE(toolbar.AddButton(1003, icon));
    toolbar.Move(QPoint(10, 20));
    // A button is its icon plus 4 pixels each way, 16 x 12 giving 20 x 16. The next one follows
    // after a gap of one pixel, at 10 + 20 + 1 = 31.
    EXPECT_EQ(toolbar.GetButton(1001)->geometry(), QRect(10, 20, 20, 16));
    EXPECT_EQ(toolbar.GetButton(1002)->geometry(), QRect(31, 20, 20, 16));
    // QRect built from two points includes both corners, so the right edge is 31 + 20 - 1 = 50 and
    // the bottom is 20 + 16 - 1 = 35.
    EXPECT_EQ(toolbar.GetBoundingBox(), QRect(QPoint(10, 20), QPoint(50, 35)));

    DialogToolbar missing;
    missing.AddButton(1009, icon);
    missing.DoDataExchange(&dialog);
    // No widget in the dialog has the id 1009, and one button that cannot be found makes the whole
    // initialisation fail.
    EXPECT_FALSE(missing.Init());
}

TEST(IconControl, TakesOneImageOfTheStrip)
{
    QImage strip(32, 16, QImage::Format_ARGB32);
    strip.fill(Qt::blue);
    IconControl button;
    // The bad index comes first, on a fresh button, so the null icon shows that nothing was set.
    // The strip holds two images, with valid indexes 0 and 1.
    button.SetIcon(QSize(16, 16), strip, 5, 2);
    EXPECT_TRUE(button.icon().isNull()) << "no sixth image";
    button.SetIcon(QSize(16, 16), strip, 1, 2);
    ASSERT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixel(3, 3), qRgb(0, 0, 255));
}

}  // namespace
