/*
 * Checks the double versions of the maths constants, vectors and box on small inputs whose results
 * are exact in binary, so EXPECT_EQ can compare them, while the angle constants are compared with
 * a tolerance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "external/math/TAABox2.h"
#include "external/math/TMath.h"
#include "external/math/TVector2.h"
#include "external/math/TVector3.h"

namespace {

using M = TMath<double>;

TEST(TMath, AngleConstants)
{
    // EXPECT_DOUBLE_EQ allows four units in the last place, which covers the rounding of acos and
    // of the products below.
    EXPECT_DOUBLE_EQ(M::PI, std::acos(-1.0));
    EXPECT_DOUBLE_EQ(M::HALF_PI * 2, M::PI);
    EXPECT_DOUBLE_EQ(180 * M::DEG_TO_RAD, M::PI);
    EXPECT_DOUBLE_EQ(M::PI * M::RAD_TO_DEG, 180.0);
}

TEST(TMath, LimitsAndTolerances)
{
    EXPECT_TRUE(std::isfinite(M::MAX_REAL));
    EXPECT_TRUE(std::isinf(M::POS_INFINITY));
    EXPECT_GT(M::POS_INFINITY, M::MAX_REAL);
    EXPECT_GT(M::EPSILON, 0.0);
    EXPECT_GT(M::ZERO_TOLERANCE, M::EPSILON);
    EXPECT_LT(M::ZERO_TOLERANCE, 1e-6);
}

TEST(TVector2, Arithmetic)
{
    const TVector2<double> a(3, 4);
    const TVector2<double> b(1, -2);
    EXPECT_EQ(a.Length(), 5.0);
    EXPECT_EQ(a.SquaredLength(), 25.0);
    EXPECT_EQ(a.Dot(b), -5.0);
    const TVector2<double> sum = a + b;
    const TVector2<double> difference = a - b;
    // Scales from the left and then from the right: (3, 4) becomes (6, 8) and then (3, 4) again.
    const TVector2<double> scaled = 2.0 * a * 0.5;
    EXPECT_EQ(sum.x, 4.0);
    EXPECT_EQ(sum.y, 2.0);
    EXPECT_EQ(difference.x, 2.0);
    EXPECT_EQ(difference.y, 6.0);
    EXPECT_EQ(scaled.x, 3.0);
    EXPECT_EQ((-a).y, -4.0);
    EXPECT_EQ(TVector2<double>().Length(), 0.0);
}

TEST(TVector3, Arithmetic)
{
    const TVector3<double> a(2, 3, 6);
    const TVector3<double> b(1, 0, -1);
    // 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_EQ(a.Length(), 7.0);
    EXPECT_EQ(a.Dot(b), -4.0);
    const TVector3<double> sum = a + b;
    const TVector3<double> difference = a - 2.0 * b;
    EXPECT_EQ(sum.z, 5.0);
    EXPECT_EQ(difference.x, 0.0);
    EXPECT_EQ(difference.z, 8.0);
    EXPECT_EQ((a * 2.0).y, 6.0);
}

TEST(TAABox2, DefaultIsTheNotComputedBox)
{
    // A const object without an initializer compiles only if its type initializes itself, so this
    // line also requires the default constructor or member defaults.
    const TAABox2<double> box;
    EXPECT_EQ(box.min.x, 0.0);
    EXPECT_EQ(box.min.y, 0.0);
    EXPECT_EQ(box.max.x, 0.0);
    EXPECT_EQ(box.max.y, 0.0);
    const TAABox2<double> bounds(TVector2<double>(-1, 2), TVector2<double>(3, 4));
    EXPECT_EQ(bounds.min.x, -1.0);
    EXPECT_EQ(bounds.max.y, 4.0);
}

}  // namespace
