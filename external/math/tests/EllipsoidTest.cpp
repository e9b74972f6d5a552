/*
 * Checks the ellipsoid constants by number: WGS 84 against exact figures, all others for plausible
 * size, and numbers outside the table for an exception.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "external/math/Ellipsoid.h"

namespace {

TEST(Ellipsoid, Value22IsWgs84)
{
    EXPECT_EQ(static_cast<int>(EarthEllipsoid::Wgs84), 22);
    const Ellipsoid e = Ellipsoid::Get(static_cast<EarthEllipsoid>(22));
    EXPECT_EQ(e.equatorialRadius, 6378137.0);
    EXPECT_NEAR(e.eccentricitySq, 0.00669437999014, 1e-14);
    EXPECT_NEAR(e.secondEccentricitySq, 0.00673949674228, 1e-14);
    // The polar radius follows from a and e², an independent check of both.
    EXPECT_NEAR(e.equatorialRadius * std::sqrt(1 - e.eccentricitySq), 6356752.314245, 1e-6);
}

TEST(Ellipsoid, EveryEnumeratorGivesAnEarthSizedEllipsoid)
{
    // The bound is the last enumerator's value; one added after it is not covered until this is
    // raised.
    for (int i = 0; i <= 22; ++i) {
        const Ellipsoid e = Ellipsoid::Get(static_cast<EarthEllipsoid>(i));
        // The limits enclose the table's radii, from 6377276.345 to 6378388.
        EXPECT_GT(e.equatorialRadius, 6377000.0) << i;
        EXPECT_LT(e.equatorialRadius, 6378400.0) << i;
        EXPECT_GT(e.eccentricitySq, 0.0066) << i;
        EXPECT_LT(e.eccentricitySq, 0.0069) << i;
        EXPECT_NEAR(e.secondEccentricitySq, e.eccentricitySq / (1 - e.eccentricitySq), 1e-15) << i;
    }
}

TEST(Ellipsoid, UnknownValueThrows)
{
    EXPECT_THROW(Ellipsoid::Get(static_cast<EarthEllipsoid>(23)), std::out_of_range);
    // Cast to size_t, -1 becomes a huge index, so the upper bound check in Get catches it too.
    EXPECT_THROW(Ellipsoid::Get(static_cast<EarthEllipsoid>(-1)), std::out_of_range);
}

}  // namespace
