/*
 * Checks TimePeriod as a plain pair of times: start and end may be in any order, and IsValid
 * judges them separately. Intersection takes the later start and the earlier end, Union the
 * earlier start and the later end, and the in-place Intersect and Join must agree with them.
 */
#include <gtest/gtest.h>

#include "core/TimePeriod.h"

namespace {

// Counts seconds from the null time, so T(0) would be null; the tests use positive values for real
// times.
Time T(double seconds)
{
    return Time::TimeSeconds(seconds);
}

}  // namespace

TEST(TimePeriod, DefaultAndConstructors)
{
    EXPECT_TRUE(TimePeriod().GetStart().IsNull());
    EXPECT_TRUE(TimePeriod().GetEnd().IsNull());
    const TimePeriod byLength(T(100), TimeSpan::FromSeconds(50));
    EXPECT_EQ(byLength.GetEnd(), T(150));
    EXPECT_EQ(byLength.GetDuration().GetInSeconds(), 50);
    TimePeriod p;
    p.SetStart(T(5));
    p.SetEnd(T(2));  // no ordering is enforced
    EXPECT_EQ(p.GetStart(), T(5));
    EXPECT_EQ(p.GetDuration().GetInSeconds(), -3);
}

TEST(TimePeriod, Validity)
{
    EXPECT_TRUE(TimePeriod(T(1), T(2)).IsValid());
    // A period of zero length is valid. A null end is not, even where the order would hold, as
    // with 0 before 2.
    EXPECT_TRUE(TimePeriod(T(2), T(2)).IsValid());
    EXPECT_FALSE(TimePeriod(T(3), T(2)).IsValid());
    EXPECT_FALSE(TimePeriod(Time(), T(2)).IsValid());
    EXPECT_FALSE(TimePeriod(T(1), Time()).IsValid());
    EXPECT_FALSE(TimePeriod().IsValid());
}

TEST(TimePeriod, IntersectionUnionAndContainment)
{
    struct Row
    {
        double a0, a1, b0, b1;
        bool intersected, aContainsB;
        double i0, i1, u0, u1;
    };
    // For periods that do not meet, the intersection comes out reversed, here 21 to 20, and the
    // union also covers the gap between them.
    const Row rows[] = {
        {10, 20, 15, 25, true, false, 15, 20, 10, 25},  // overlap
        {10, 20, 20, 30, true, false, 20, 20, 10, 30},  // touching ends intersect
        {10, 20, 21, 30, false, false, 21, 20, 10, 30},
        {10, 40, 15, 25, true, true, 15, 25, 10, 40},
        {10, 20, 10, 20, true, true, 10, 20, 10, 20},
        {15, 25, 10, 40, true, false, 15, 25, 10, 40},
    };
    for (const Row& r : rows) {
        const TimePeriod a(T(r.a0), T(r.a1));
        const TimePeriod b(T(r.b0), T(r.b1));
        SCOPED_TRACE(r.a0 * 1000 + r.b0);
        EXPECT_EQ(a.IsIntersected(b), r.intersected);
        EXPECT_EQ(b.IsIntersected(a), r.intersected);
        EXPECT_EQ(a.Contains(b), r.aContainsB);
        const TimePeriod i = a.Intersection(b);
        EXPECT_EQ(i.GetStart(), T(r.i0));
        EXPECT_EQ(i.GetEnd(), T(r.i1));
        const TimePeriod u = a.Union(b);
        EXPECT_EQ(u.GetStart(), T(r.u0));
        EXPECT_EQ(u.GetEnd(), T(r.u1));
        // Works on a copy, because Intersect changes its object and Join below needs the unchanged
        // period again.
        TimePeriod inPlace = a;
        inPlace.Intersect(b);
        EXPECT_EQ(inPlace.GetStart(), i.GetStart());
        EXPECT_EQ(inPlace.GetEnd(), i.GetEnd());
        inPlace = a;
        inPlace.Join(b);
        EXPECT_EQ(inPlace.GetStart(), u.GetStart());
        EXPECT_EQ(inPlace.GetEnd(), u.GetEnd());
    }
}

TEST(TimePeriod, NullTimesCountAsZero)
{
    // A null start is the earliest of all, so the union with an empty period starts at it.
    EXPECT_TRUE(TimePeriod(T(10), T(20)).Union(TimePeriod()).GetStart().IsNull());
    // The empty period is the single point 0, which ends before 10.
    EXPECT_FALSE(TimePeriod(T(10), T(20)).IsIntersected(TimePeriod()));
}
