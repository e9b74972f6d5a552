// The overlays in a frame: the centre cross by pixel, the scale's place and bar.
#include <QImage>
#include <QPainter>

#include "app/document/bus/ViewSettings.h"
#include "app/mapview/overlays/MapOverlays.h"
#include "app/mapview/tests/TrackViewFixture.h"
#include "app/mapview/trackview/MapViewResources.h"

namespace {

// Switches the scale, the frame rate and the centre cross off before each test, so that a frame
// shows only the overlay the test turns on itself.
class MapOverlaysTest : public TrackViewTest
{
protected:
    void SetUp() override
    {
        TrackViewTest::SetUp();
        RegisterMapViewResources();
        ViewSettings& settings = AppSettings::Instance().View();
        settings.ShowScale().Set(false);
        settings.ShowFps().Set(false);
        settings.ShowMapCenter().Set(false);
    }
    static ViewSettings& Settings() { return AppSettings::Instance().View(); }
};

}  // namespace

TEST_F(MapOverlaysTest, CentreCrossIsDarkInTheMiddleWithLightArmsOrBlackOnTheMap)
{
    Settings().ShowMapCenter().Set(true);
    for (const bool map : {false, true}) {
        Settings().ShowMap().Set(map);
        const QImage image = DrawFrame();
        // The arms are light grey on the empty background and black over a map, while the middle
        // pixel stays dark in both cases.
        const QRgb arm = map ? 0xFF000000 : 0xFFC0C0C0;
        EXPECT_EQ(image.pixel(400, 300), 0xFF202020u) << map;
        // The first and last pixel of each arm. They lie 2 and 7 pixels from the centre to the
        // right and below, and equally far to the left and above.
        for (const QPoint at :
             {QPoint(393, 300), QPoint(398, 300), QPoint(400, 293), QPoint(400, 298),
              QPoint(402, 300), QPoint(407, 300), QPoint(400, 302), QPoint(400, 307)})
            EXPECT_EQ(image.pixel(at), arm) << map << " " << at.x() << ", " << at.y();
        // The ring between the centre and the arms, one pixel past an arm's end, and a diagonal
        // neighbour. What shows there depends on the frame beneath, so the check is only that it
        // is not the arm's colour.
        for (const QPoint gap : {QPoint(399, 300), QPoint(401, 300), QPoint(400, 299),
                                 QPoint(392, 300), QPoint(401, 301)})
            EXPECT_NE(image.pixel(gap), arm) << map << " " << gap.x() << ", " << gap.y();
    }
}

TEST_F(MapOverlaysTest, ScaleTextSitsAtTheBottomRightUnlessLiftedByTheAttribution)
{
    // Left unfilled, because the test reads only the rectangles that DrawScaleText returns and no
    // pixels.
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRect clip(0, 0, 800, 600);
    // The last argument is how far the attribution lifts the text. With 0 the box ends about 6
    // pixels from the right edge and 7 above the bottom.
    const QRectF low = MapOverlays::DrawScaleText(painter, clip, 0.05, UnitsConv::METRIC, 0);
    EXPECT_NEAR(low.right(), 794, 1.5);
    EXPECT_NEAR(low.bottom(), 593, 1.5);
    // A lift of 20 moves the bottom from 593 to 573 and leaves the width alone.
    const QRectF lifted = MapOverlays::DrawScaleText(painter, clip, 0.05, UnitsConv::METRIC, 20);
    EXPECT_NEAR(lifted.bottom(), 573, 1.5);
    EXPECT_EQ(lifted.width(), low.width());
}

TEST_F(MapOverlaysTest, ScaleBarShowsItsQuartersLightAndDark)
{
    Settings().ShowMap().Set(false);
    // Has to be set before both frames, so that they differ only in the scale overlay.
    view->SetScale(0.05);
    // The reference frame, drawn while the scale is still off.
    const QImage plain = DrawFrame();
    Settings().ShowScale().Set(true);
    const QImage scaled = DrawFrame();
    // 5 m over 100 pixels from x = 8 on the line 11 pixels above the bottom.
    const int y = 600 - 11;
    // Each quarter of the 100-pixel bar is 25 wide, so offsets 12, 37, 62 and 87 fall in their
    // middles: light, dark, light, dark.
    const QColor light = scaled.pixelColor(8 + 12, y);
    const QColor dark = scaled.pixelColor(8 + 37, y);
    // Compared with the same pixel of the plain frame, so the bar may blend with the background
    // and no exact colour is required.
    EXPECT_GT(light.lightness(), plain.pixelColor(8 + 12, y).lightness());
    EXPECT_LT(dark.lightness(), plain.pixelColor(8 + 37, y).lightness());
    EXPECT_EQ(scaled.pixelColor(8 + 62, y), light);
    EXPECT_EQ(scaled.pixelColor(8 + 87, y), dark);
    EXPECT_EQ(scaled.pixel(8 + 130, y), plain.pixel(8 + 130, y)) << "the bar ends at 100";
    // The scale text's box stands at the bottom right.
    EXPECT_NE(scaled.pixel(780, 590), plain.pixel(780, 590));
}

// In a map narrower than the attribution and the bar side by side, the bar stands above the
// attribution rather than under it; a wide map keeps it at the bottom.
TEST_F(MapOverlaysTest, TheScaleBarKeepsClearOfTheAttribution)
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Covers x from 40 to 190 and y from 580 to 597. A 100-pixel bar starting at x = 8 would run
    // into it at the bottom.
    const QRectF attribution(40, 580, 150, 17);
    const QRect narrow(0, 0, 200, 600);
    const QRectF raised =
        MapOverlays::DrawScaleBar(painter, narrow, 0.05, UnitsConv::METRIC, {attribution});
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_FALSE(raised.intersects(attribution));
    EXPECT_LT(raised.bottom(), attribution.top());
    // Here the attribution begins at x = 600, far to the right of the bar, which therefore keeps
    // its usual bottom at 600 - 11 + 4 = 593.
    const QRectF plain = MapOverlays::DrawScaleBar(painter, QRect(0, 0, 800, 600), 0.05,
                                                   UnitsConv::METRIC, {QRectF(600, 580, 190, 17)});
    EXPECT_NEAR(plain.bottom(), 600 - 11 + 4, 1.5);
}
