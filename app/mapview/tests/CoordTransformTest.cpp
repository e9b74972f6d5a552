/*
 * Pins down the conversion between degrees and pixels and the calls that move or scale the view.
 * The scale is in metres per pixel, and a pixel position depends on the client rectangle, scale
 * and centre together, so tests set these before they convert. Longitudes are also shrunk by a
 * stretch factor taken from the latitudes at the view's edges. The last test counts changes
 * through a watcher.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/mapview/view/CoordTransform.h"

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(CoordTransform, ScaleIsClampedAndNaNIsIgnored)
{
    CoordTransform transform;
    EXPECT_EQ(transform.GetScale(), 24000.0);
    // The rows share one transform and their order matters: NaN expects 0.02 because that is what
    // the -INF row before it left behind.
    const struct
    {
        double request;
        double stored;
    } rows[] = {{0.01, 0.02}, {30000, 24000}, {5, 5}, {INF, 24000}, {-INF, 0.02}, {NaN, 0.02}};
    for (const auto& row : rows) {
        transform.SetScale(row.request);
        EXPECT_EQ(transform.GetScale(), row.stored) << row.request;
    }
}

TEST(CoordTransform, RoundsHalfAwayFromZeroAndSaturates)
{
    // Halves go up: 2.5 gives 3 and -0.5 gives 0, as floor(value + 0.5) would. Values beyond an
    // int stop at its limits, and NaN takes the lower one.
    const struct
    {
        double value;
        int pixel;
    } rows[] = {{2.5, 3},         {-0.5, 0},         {-0.6, -1},     {2.49, 2},
                {1e300, INT_MAX}, {-1e300, INT_MIN}, {INF, INT_MAX}, {NaN, INT_MIN}};
    for (const auto& row : rows)
        EXPECT_EQ(CoordTransform::RoundToPixel(row.value), row.pixel) << row.value;

    CoordTransform transform;
    transform.SetClientRect({0, 0, 800, 600});
    transform.SetScale(0.02);
    // At 0.02 m per pixel 1000 degrees are about 5.6e9 pixels, more than an int holds. Pixel y
    // grows downwards, so the far north saturates at INT_MIN.
    EXPECT_EQ(transform.GeoToPixel({1000.0, 0.0}).first, INT_MAX);
    EXPECT_EQ(transform.GeoToPixel({0.0, 1000.0}).second, INT_MIN);
}

TEST(CoordTransform, PixelAndGeoRoundTripAtSeveralLatitudes)
{
    for (double latitude : {-60.0, -10.0, 0.0, 45.0, 70.0}) {
        CoordTransform transform;
        // The rectangle does not start at 0, so its offset must enter both directions; its middle
        // is 410, 320.
        transform.SetClientRect({10, 20, 810, 620});
        transform.SetScale(12.5);
        transform.SetCenter({8.5, latitude});
        for (const PixelPoint& pixel :
             {PixelPoint{10, 20}, PixelPoint{410, 320}, PixelPoint{799, 33}}) {
            EXPECT_EQ(transform.GeoToPixel(transform.PixelToGeo(pixel)), pixel) << latitude;
        }
        const GeoPoint point{8.501, latitude + 0.001};
        const auto exact = transform.GeoToPixelExact(point);
        const GeoPoint back = transform.PixelToGeo({int(exact.first), int(exact.second)});
        // Cutting to int loses up to a pixel, and a pixel is 12.5 / 111111 degrees of latitude;
        // two are allowed. A pixel spans more degrees of longitude, hence the division by the
        // stretch.
        EXPECT_NEAR(back.first, point.first, 2 * 12.5 / 111111.0 / transform.GetStretch());
        EXPECT_NEAR(back.second, point.second, 2 * 12.5 / 111111.0);
        EXPECT_EQ(transform.GeoToPixel(transform.GetCenter()), (PixelPoint{410, 320}));
    }
}

TEST(CoordTransform, ZoomAtKeepsThePointUnderThePixel)
{
    CoordTransform transform;
    transform.SetClientRect({0, 0, 1000, 800});
    transform.SetScale(50);
    transform.SetCenter({13.4, 52.5});
    // Well away from the middle, so the centre has to move for the point to stay put.
    const PixelPoint pixel{130, 700};
    const GeoPoint before = transform.PixelToGeo(pixel);
    transform.ZoomAt(4, pixel);
    // The factor divides the scale: 50 / 4 = 12.5.
    EXPECT_DOUBLE_EQ(transform.GetScale(), 12.5);
    const GeoPoint after = transform.PixelToGeo(pixel);
    EXPECT_NEAR(after.first, before.first, 1e-9);
    EXPECT_NEAR(after.second, before.second, 1e-9);
}

TEST(CoordTransform, StretchFollowsTheEdgeLatitudes)
{
    CoordTransform transform;
    transform.SetClientRect({0, 0, 400, 400});
    transform.SetScale(1000);  // 200 px = 1.8 degrees
    transform.SetCenter({0, 0.5});
    EXPECT_EQ(transform.GetStretch(), 1.0);  // straddles the equator
    transform.SetCenter({0, -45});
    // The edges lie at -46.8 and -43.2; the one nearer the equator gives the cosine.
    EXPECT_NEAR(transform.GetStretch(), std::cos((45 - 1.8) * M_PI / 180), 1e-9);
    transform.SetCenter({0, 81});
    // The nearer edge is at 79.2, whose cosine of about 0.187 is raised to the floor of 0.2.
    EXPECT_EQ(transform.GetStretch(), 0.2);  // both edges north of 78.5
    // Half of this height is 180 degrees, so the edges pass the poles; the centre must still be
    // kept as set.
    transform.SetClientRect({0, 0, 400, 40000});
    transform.SetCenter({0, 89.999});
    EXPECT_EQ(transform.GetCenter().second, 89.999);
    EXPECT_EQ(CoordTransform::StretchForLatitudes(85, 350), 0.2);  // 350 clamps to 90
    EXPECT_EQ(CoordTransform::StretchForLatitudes(-3, 0), 1.0);
}

TEST(CoordTransform, PlacingClampsLatitudeAndIgnoresNonFinitePoints)
{
    CoordTransform transform;
    transform.SetClientRect({0, 0, 100, 100});
    transform.SetScale(24000);
    // The pixel is 100050 above the middle, which would put the centre thousands of degrees south;
    // it stops at the pole.
    transform.PlacePointAtPixel({50, -100000}, {10, -80});
    EXPECT_EQ(transform.GetCenter().second, -90.0);
    transform.SetCenter({1, 2});
    // One bad coordinate drops the whole call, so the valid 5 is not taken either.
    transform.SetCenter({NaN, 5});
    transform.PlacePointAtPixel({0, 0}, {3, INF});
    EXPECT_EQ(transform.GetCenter(), (GeoPoint{1, 2}));
}

TEST(CoordTransform, FitBoxCentresAndScales)
{
    CoordTransform transform;
    transform.SetClientRect({0, 0, 1000, 800});
    // About 3 m across at 47 degrees north.
    transform.FitBox({8.0, 47.0, 8.00003, 47.00002}, 0.95);
    // Fitting this box would need about 0.003 m per pixel. FitBox stops at 0.25, although SetScale
    // goes down to 0.02.
    EXPECT_EQ(transform.GetScale(), 0.25);
    EXPECT_NEAR(transform.GetCenter().first, 8.000015, 1e-9);
    EXPECT_NEAR(transform.GetCenter().second, 47.00001, 1e-9);

    transform.FitBox({-10, -5, 10, 5}, 1.0);  // width decides: 20 degrees over 1000 px
    // The height asks for only 10 / 800 degrees per pixel against 20 / 1000. The box straddles the
    // equator, so no stretch enters.
    EXPECT_NEAR(transform.GetScale(), 20 * CoordTransform::METRES_PER_DEGREE / 1000, 1e-6);

    CoordTransform empty;
    empty.SetScale(3);
    empty.FitBox({1, 1, 2, 2}, 0.95);
    EXPECT_EQ(empty.GetScale(), 24000.0);  // a zero-size client fits nothing
}

TEST(CoordTransform, EachMutatorCountsAChange)
{
    CoordTransform transform;
    transform.SetClientRect({0, 0, 200, 100});
    const auto watcher = transform.CreateWatcher();
    watcher->Reset();
    using Step = void (*)(CoordTransform&);
    // Changes counted by each call; 0 where a composite call counts through several.
    const struct
    {
        Step step;
        int changes;
    } rows[] = {
        {[](CoordTransform& t) {
             t.SetClientRect({0, 0, 300, 100});
         },
         1},
        {[](CoordTransform& t) { t.SetScale(100); }, 1},
        {[](CoordTransform& t) {
             t.PlacePointAtPixel({3, 4}, {1, 1});
         },
         1},
        {[](CoordTransform& t) {
             t.SetCenter({2, 2});
         },
         1},
        {[](CoordTransform& t) { t.ZoomBy(2); }, 1},
        {[](CoordTransform& t) {
             t.ZoomAt(2, {5, 5});
         },
         2},
        {[](CoordTransform& t) { t.Pan(10, -3); }, 1},
        {[](CoordTransform& t) {
             t.FitBox({0, 0, 1, 1}, 0.95);
         },
         0},
    };
    for (const auto& row : rows) {
        // Reset returns the running count and clears the changed flag, so each row is measured
        // from here.
        const int before = watcher->Reset();
        row.step(transform);
        EXPECT_TRUE(watcher->HasChanged());
        if (row.changes > 0) {
            EXPECT_EQ(watcher->Reset(), before + row.changes);
        }
        // Rows with 0 skip the Reset above. The last row is one of them, and the NaN check below
        // needs a cleared flag.
        watcher->Reset();
    }
    transform.SetScale(NaN);
    EXPECT_FALSE(watcher->HasChanged());
}
