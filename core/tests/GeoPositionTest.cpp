/*
 * Runs a table of coordinates through IsOnEarth and IsNoFixPosition and compares both answers for
 * each row.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/GeoPosition.h"

namespace {

struct PositionRow
{
    double latitude;
    double longitude;
    bool onEarth;
    bool noFix;
};

const double NAN_DEGREES = std::numeric_limits<double>::quiet_NaN();

// The limits 90 and 180 still belong to the Earth. Only the exact origin counts as no fix, so 1e-9
// degrees beside it is a place, while -0.0 compares equal to 0. Comparisons with NaN are false, so
// a range check must be worded to reject it.
const PositionRow ROWS[] = {
    {0, 0, true, true},
    {-0.0, 0, true, true},
    {0, -0.0, true, true},
    {0, 1e-9, true, false},
    {-1e-9, 0, true, false},
    {48.1, 11.5, true, false},
    {90, 180, true, false},
    {-90, -180, true, false},
    {90.0000001, 0, false, false},
    {0, -180.0000001, false, false},
    {1e308, 0, false, false},
    {NAN_DEGREES, 0, false, false},
    {0, NAN_DEGREES, false, false},
};

}  // namespace

TEST(GeoPosition, TellsPlacesFromBrokenValuesAndFromTheNoFixOrigin)
{
    for (const PositionRow& row : ROWS) {
        SCOPED_TRACE(testing::Message() << row.latitude << ", " << row.longitude);
        EXPECT_EQ(IsOnEarth(row.latitude, row.longitude), row.onEarth);
        EXPECT_EQ(IsNoFixPosition(row.latitude, row.longitude), row.noFix);
    }
}
