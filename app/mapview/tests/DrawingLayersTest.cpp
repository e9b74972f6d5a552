/*
 * Checks by pixel how DrawingLayers stacks a frame onto the caller's painter and where SpriteSheet
 * puts its sprites. A frame runs from BeginFrame, through drawing on the painters that GetLayer
 * hands out, to EndFrame, which brings the layers together on the canvas. When BeginFrame returns
 * false there are no layers to draw on, and after EndFrame they are gone again. Each test ends its
 * painter before it reads the canvas back.
 */
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/mapview/tracks/SpriteSheet.h"
#include "app/mapview/view/DrawingLayers.h"
#include "core/Dir.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Opaque and unlike the canvas's white, so a pixel of this colour was painted by the frame and is
// not left over from Canvas().
const QRgb kBackground = 0xFF102030;
// The layers besides the caller's painter.
const DrawingLayers::Layer kImageLayers[] = {DrawingLayers::MAP, DrawingLayers::TOP,
                                             DrawingLayers::SHADOWS, DrawingLayers::OUTLINES};

QImage Canvas(int width, int height)
{
    // QImage leaves new pixels uninitialised, so the fill is needed before any comparison with a
    // known colour.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    return image;
}

// Compares whole ARGB values, so a pixel with the right colour but another alpha fails too. An
// image without pixels passes.
bool OnlyColor(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

}  // namespace

TEST(DrawingLayers, ATooSmallFrameShowsOnlyTheGreyBackground)
{
    QImage canvas = Canvas(40, 4);
    QPainter painter(&canvas);
    DrawingLayers layers;
    // Set although it must not show: a frame that is refused gets NO_MAP_COLOR over its whole area
    // instead of this colour.
    layers.SetBackground(QColor::fromRgba(kBackground));
    // False means that there is no frame to draw into, so GetLayer gives null and EndFrame is not
    // called. The grey has been painted all the same.
    EXPECT_FALSE(layers.BeginFrame(painter, QRect(0, 0, 40, 4)));
    EXPECT_EQ(layers.GetLayer(DrawingLayers::TOP), nullptr);
    painter.end();
    EXPECT_TRUE(OnlyColor(canvas, DrawingLayers::NO_MAP_COLOR));
}

TEST(DrawingLayers, LayersComposeInOrder)
{
    QImage canvas = Canvas(20, 10);
    QPainter painter(&canvas);
    DrawingLayers layers;
    layers.SetBackground(QColor::fromRgba(kBackground));
    ASSERT_TRUE(layers.BeginFrame(painter, QRect(0, 0, 20, 10)));
    // Asked for separately because kImageLayers leaves it out.
    ASSERT_NE(layers.GetLayer(DrawingLayers::TARGET), nullptr);
    for (DrawingLayers::Layer layer : kImageLayers)
        ASSERT_NE(layers.GetLayer(layer), nullptr) << layer;
    // The top over everything, the shadows over the outlines, the outlines over the map.
    layers.GetLayer(DrawingLayers::MAP)->fillRect(0, 0, 20, 10, Qt::green);
    // The rectangles start at the left edge and are 5, 10, 15 and 20 pixels wide, so each one
    // leaves a strip of the one beneath it visible. The top is filled before the shadows and
    // outlines but must still cover them: the layer decides, not the order of drawing.
    layers.GetLayer(DrawingLayers::TOP)->fillRect(0, 0, 5, 5, Qt::red);
    layers.GetLayer(DrawingLayers::SHADOWS)->fillRect(0, 0, 10, 10, Qt::blue);
    layers.GetLayer(DrawingLayers::OUTLINES)->fillRect(0, 0, 15, 10, Qt::yellow);
    layers.EndFrame();
    painter.end();
    // Column 1 lies in all four rectangles, 7 in all but the top, 12 in the outlines and the map,
    // and 18 in the map alone.
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF0000);
    EXPECT_EQ(canvas.pixel(7, 1), 0xFF0000FF);
    EXPECT_EQ(canvas.pixel(12, 1), 0xFFFFFF00);
    EXPECT_EQ(canvas.pixel(18, 1), 0xFF00FF00);
    EXPECT_EQ(layers.GetLayer(DrawingLayers::TOP), nullptr);  // gone after the frame
}

TEST(DrawingLayers, WithoutTheMapThereAreNoTileOrOutlineLayers)
{
    QImage canvas = Canvas(20, 10);
    QPainter painter(&canvas);
    DrawingLayers layers;
    layers.SetMapFlag(false);
    ASSERT_TRUE(layers.BeginFrame(painter, QRect(0, 0, 20, 10)));
    EXPECT_EQ(layers.GetLayer(DrawingLayers::MAP), nullptr);
    EXPECT_EQ(layers.GetLayer(DrawingLayers::OUTLINES), nullptr);
    layers.GetLayer(DrawingLayers::TOP)->fillRect(0, 0, 5, 5, Qt::red);
    layers.EndFrame();
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF0000);
    // Outside the 5 by 5 red square, so it shows what lies beneath the layers when the map is off.
    EXPECT_EQ(canvas.pixel(10, 8), DrawingLayers::NO_MAP_COLOR);
}

// The layers' images serve the next frame of the same size: what a frame drew must not show
// in the next, also when the next only asks for the layer, or grows.
TEST(DrawingLayers, ANewFrameStartsFromClearLayers)
{
    // One object serves all the frames, since the test is about what its images carry from one
    // frame to the next.
    DrawingLayers layers;
    layers.SetBackground(QColor::fromRgba(kBackground));
    // The second size repeats the first, so images can be reused; the third is larger in both
    // directions.
    for (const QRect& frame : {QRect(0, 0, 20, 10), QRect(0, 0, 20, 10), QRect(0, 0, 30, 12)}) {
        QImage canvas = Canvas(30, 12);
        QPainter painter(&canvas);
        ASSERT_TRUE(layers.BeginFrame(painter, frame));
        // Asks for the layers without drawing on them. From the second pass on, the frame before
        // this one filled them with red.
        EXPECT_TRUE(layers.GetLayer(DrawingLayers::TOP) &&
                    layers.GetLayer(DrawingLayers::SHADOWS) &&
                    layers.GetLayer(DrawingLayers::OUTLINES));
        layers.EndFrame();
        painter.end();
        // Both points lie inside the 20 by 10 area that the previous pass painted red. The canvas
        // is new in each pass, so red here could only come from the layers' images.
        EXPECT_EQ(canvas.pixel(1, 1), kBackground) << frame.width();
        EXPECT_EQ(canvas.pixel(18, 8), kBackground) << frame.width();

        // Leaves red in every image layer for the next pass to find. This painter needs no end():
        // it is declared after the canvas and so is destroyed before it.
        QPainter again(&canvas);
        ASSERT_TRUE(layers.BeginFrame(again, frame));
        for (DrawingLayers::Layer layer : kImageLayers)
            layers.GetLayer(layer)->fillRect(0, 0, 20, 10, Qt::red);
        layers.EndFrame();
    }
}

TEST(SpriteSheet, SpritesLandAtTheirHotSpot)
{
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(0xFF000000);
    QPainter painter(&canvas);
    SpriteSheet sheet;  // the shipped sheet
    sheet.Draw(SpriteSheet::CURRENT_POINT, 30, 30, painter);
    // An unknown sprite number has to be ignored; the pixel check at (5, 5) below relies on it.
    sheet.Draw(7, 5, 5, painter);  // no such sprite
    painter.end();
    ASSERT_TRUE(sheet.IsEnabled());
    // Only tells that something was drawn, so the test does not depend on the marker's exact
    // colour.
    EXPECT_NE(canvas.pixel(30, 30), 0xFF000000);  // the marker's centre
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF000000);
    // With the hot spot 12 pixels into a 28-pixel cell, a sprite drawn at 30 covers columns 18 to
    // 45, so 46 is the first one past it.
    EXPECT_EQ(canvas.pixel(30 - 12 + 28, 30), 0xFF000000);  // outside the 28-pixel cell
}

TEST(SpriteSheet, AMissingSheetDrawsNothingAndIsTriedOnce)
{
    const std::string path = TestPaths::MakeTempDir() + "/sprites.png";
    SpriteSheet sheet(String::Utf8ToWide(path));
    QImage canvas = Canvas(40, 40);
    QPainter painter(&canvas);
    sheet.Draw(SpriteSheet::CURRENT_POINT, 20, 20, painter);
    EXPECT_FALSE(sheet.IsEnabled());
    // The file appears only after the first attempt has failed. The second Draw must not pick it
    // up, so the sheet stays disabled and the canvas white.
    TestFiles::Write(
        path, TestFiles::Read(String::WideToUtf8(Dir::GetDataFilesDir()) + "Res/sprites.png"));
    sheet.Draw(SpriteSheet::CURRENT_POINT, 20, 20, painter);
    painter.end();
    EXPECT_FALSE(sheet.IsEnabled());
    EXPECT_TRUE(OnlyColor(canvas, 0xFFFFFFFF));
}
