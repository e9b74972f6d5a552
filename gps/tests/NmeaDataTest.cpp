/*
 * Checks how an epoch merges, sorts and clears its values, and when it counts as dated. The flag
 * bits decide which values exist: one written without its bit is ignored by the merge and by the
 * lookup of used satellites.
 */
#include <gtest/gtest.h>

#include "gps/NmeaData.h"

namespace {

// Sets the 17 lowest flag bits, also for values left at their defaults, such as the course.
// Satellite 5 is both in view and used, which gives each list one entry to count.
NmeaData FullEpoch()
{
    NmeaData data;
    data.flags = 0x1FFFF;
    data.date = 39000;
    data.time = 3600.5;
    data.latitude = 48.1;
    data.longitude = -11.5;
    data.altitude = 545.4;
    data.speed = 18.52;
    data.statusValid = true;
    data.fixMode = 3;
    data.SetSatelliteInView({5, 40.0, 120.0, 38.0});
    data.AddUsedSatellite(5);
    return data;
}

}  // namespace

TEST(NmeaData, MergeTakesOnlyFlaggedValues)
{
    NmeaData target = FullEpoch();
    NmeaData speedOnly;
    speedOnly.flags = NmeaData::SPEED;
    speedOnly.speed = 3.0;
    speedOnly.latitude = 1.0;  // not flagged: must not be taken
    speedOnly.AddUsedSatellite(9);
    target.Merge(speedOnly);
    EXPECT_EQ(target.speed, 3.0);
    EXPECT_EQ(target.latitude, 48.1);
    EXPECT_TRUE(target.IsSatUsed(5));
    EXPECT_FALSE(target.IsSatUsed(9));
    EXPECT_EQ(target.flags, 0x1FFFFu);

    NmeaData empty;
    empty.Merge(FullEpoch());
    EXPECT_EQ(empty.flags, 0x1FFFFu);
    EXPECT_EQ(empty.longitude, -11.5);
    ASSERT_EQ(empty.satellitesInView.size(), 1u);
    EXPECT_EQ(empty.satellitesInView[0].snr, 38.0);

    // Source and target are one object here, so the merge must neither empty nor double the list
    // it is reading.
    NmeaData self = FullEpoch();
    self.Merge(self);
    EXPECT_EQ(self.usedSatellites.size(), 1u);
}

TEST(NmeaData, HasDateTime)
{
    NmeaData data = FullEpoch();
    EXPECT_TRUE(data.HasDateTime());
    // The date flag stays set, yet a day number of 0 counts as no date.
    data.date = 0;
    EXPECT_FALSE(data.HasDateTime());
    data = FullEpoch();
    data.flags &= ~NmeaData::TIME;
    EXPECT_FALSE(data.HasDateTime());
}

TEST(NmeaData, SatelliteListsStayOrderedWithoutRepeats)
{
    NmeaData data;
    for (int prn : {12, 3, 25, 3, 7})
        data.AddUsedSatellite(prn);
    EXPECT_EQ(data.usedSatellites, (std::vector<int>{3, 7, 12, 25}));
    EXPECT_FALSE(data.IsSatUsed(7));  // the set counts only with its flag
    data.flags |= NmeaData::USED_SATELLITES;
    EXPECT_TRUE(data.IsSatUsed(7));
    EXPECT_FALSE(data.IsSatUsed(8));

    data.SetSatelliteInView({9, 10.0, 20.0, 30.0});
    data.SetSatelliteInView({2, 1.0, 2.0, 3.0});
    // PRN 9 comes again and replaces its own entry, so two remain, with PRN 2 sorted before it.
    data.SetSatelliteInView({9, 11.0, 21.0, 31.0});
    ASSERT_EQ(data.satellitesInView.size(), 2u);
    EXPECT_EQ(data.satellitesInView[0].prn, 2);
    EXPECT_EQ(data.satellitesInView[1].elevation, 11.0);
}

TEST(NmeaData, ClearEmptiesEverything)
{
    NmeaData data = FullEpoch();
    data.Clear();
    EXPECT_EQ(data.flags, 0u);
    EXPECT_EQ(data.time, 0.0);
    EXPECT_FALSE(data.statusValid);
    EXPECT_TRUE(data.satellitesInView.empty());
    EXPECT_TRUE(data.usedSatellites.empty());
}
