/*
 * Checks the track point and its parts: position and time, the receiver's values, the packed
 * status, and the extended point with calculated values. Each receiver value has a bit that says
 * whether it was set, and the setters round or clamp to the narrower type stored. The status holds
 * validity, filter reason, modes, penalty and the extras' id side by side. Some setters reach
 * across these parts, such as a fix type of none, which makes the whole point invalid, so the
 * tests also check what must stay untouched.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "trackbase/TrackPointEx.h"

TEST(TrackPoint, DefaultPoint)
{
    const TrackPoint& p = TrackPoint::Default();
    EXPECT_EQ(p.position.x, 0);
    EXPECT_EQ(p.position.y, 0);
    EXPECT_EQ(p.position.z, 0);
    EXPECT_TRUE(p.time.IsNull());
    EXPECT_TRUE(p.IsValid());
    EXPECT_EQ(p.GetFilterReason(), 0);
    EXPECT_EQ(p.GetPenalty(), 0);
    // Speed and azimuth use -1 for none because 0 is a real speed and a real direction; the other
    // values read as 0 while unset.
    EXPECT_EQ(p.GetGpsSpeed(), -1);
    EXPECT_EQ(p.GetGpsAzimuth(), -1);
    EXPECT_EQ(p.GetHdop(), 0);
    EXPECT_EQ(p.GetSatInView(), 0);
    EXPECT_EQ(p.GetTemperature(), 0);
    EXPECT_EQ(p.GetParamsValidity(), 0);
    EXPECT_FALSE(p.HasGpsSpeed() || p.HasHdop() || p.HasPosFixType() || p.HasTemperature());
}

TEST(TrackPoint, PositionTimeAnd2D)
{
    const Time when = Time::TimeSeconds(1000);
    TrackPoint p(TVector3<double>(13.4, 52.5, 34), when);
    EXPECT_EQ(p.Get2D().x, 13.4);
    EXPECT_EQ(p.Get2D().y, 52.5);
    EXPECT_EQ(p.position.z, 34);
    EXPECT_EQ(p.time, when);
    EXPECT_EQ(p.GetGpsSpeed(), -1);
    TrackPoint copy;
    copy = p;
    EXPECT_EQ(copy.position.z, 34);
    EXPECT_EQ(copy.time, when);
}

TEST(TrackPoint, DopIsStoredTenfoldRoundedAndClamped)
{
    struct Row
    {
        double dop;
        double read;
    };
    // Stored as a whole number of tenths in 16 bits: 1.25 gives 12.5, rounded to 13 and read as
    // 1.3. The largest value is 65535 tenths, or 6553.5; anything above stops there, and negative
    // values and NaN become 0.
    const Row rows[] = {
        {1.25, 1.3},      {1.24, 1.2},     {0, 0},  {7000, 6553.5},
        {6553.5, 6553.5}, {1e300, 6553.5}, {-3, 0}, {std::nan(""), 0},
    };
    for (const Row& row : rows) {
        TrackPointGpsParams params;
        params.SetHdop(row.dop);
        params.SetVdop(row.dop);
        params.SetPdop(row.dop);
        EXPECT_DOUBLE_EQ(params.GetHdop(), row.read) << row.dop;
        EXPECT_DOUBLE_EQ(params.GetVdop(), row.read) << row.dop;
        EXPECT_DOUBLE_EQ(params.GetPdop(), row.read) << row.dop;
        // Even a value clamped to 0 counts as given.
        EXPECT_TRUE(params.HasHdop() && params.HasVdop() && params.HasPdop());
    }
}

TEST(TrackPoint, SatellitesOutOfRangeAreStoredAs255)
{
    // The count fits one byte; anything outside 0 to 255 becomes 255 instead of wrapping, where
    // 300 would turn into 44.
    const std::pair<int, int> rows[] = {{300, 255}, {-1, 255}, {12, 12}, {255, 255}, {0, 0}};
    for (auto [count, stored] : rows) {
        TrackPointGpsParams params;
        params.SetSatInView(count);
        EXPECT_EQ(params.GetSatInView(), stored) << count;
        EXPECT_EQ(params.GetParamsValidity() & TrackPointGpsParams::PARAM_SAT_IN_VIEW,
                  TrackPointGpsParams::PARAM_SAT_IN_VIEW);
        // A count of 0 sets the validity bit but still reads as no satellites given, so the bit
        // and the Has method differ here.
        EXPECT_EQ(params.HasSatInView(), stored != 0) << count;
    }
}

TEST(TrackPoint, NegativeSpeedMeansNone)
{
    TrackPointGpsParams params;
    params.SetGpsSpeed(-1);
    EXPECT_EQ(params.GetGpsSpeed(), -1);
    EXPECT_FALSE(params.HasGpsSpeed());
    // Standing still is a measurement and must not be confused with none.
    params.SetGpsSpeed(0);
    EXPECT_TRUE(params.HasGpsSpeed());
    params.SetGpsSpeed(12.5);
    EXPECT_EQ(params.GetGpsSpeed(), 12.5);
    params.SetGpsSpeed(-1);  // withdrawn: a speed of -1 km/h must not pass as measured
    EXPECT_FALSE(params.HasGpsSpeed());
}

TEST(TrackPoint, ValuesBeyondTheFloatRangeAreClamped)
{
    TrackPointGpsParams params;
    // Converting a double beyond the float range to float is undefined in C++, so the setter has
    // to clamp first.
    params.SetGpsSpeed(1e300);
    params.SetGpsAzimuth(-1e300);
    EXPECT_EQ(params.GetGpsSpeed(), std::numeric_limits<float>::max());
    EXPECT_EQ(params.GetGpsAzimuth(), -std::numeric_limits<float>::max());
    // NaN has no nearest limit and passes through unchanged.
    params.SetGpsAzimuth(std::nan(""));
    EXPECT_TRUE(std::isnan(params.GetGpsAzimuth()));
}

TEST(TrackPoint, ValueSettersSetTheirBits)
{
    TrackPointGpsParams params;
    // The values have exact float forms, which is why the checks can use plain equality.
    params.SetGpsAzimuth(271.5);
    params.SetHeartRate(140);
    params.SetCadence(85);
    params.SetTemperature(-4.5f);
    EXPECT_EQ(params.GetGpsAzimuth(), 271.5);
    EXPECT_EQ(params.GetHeartRate(), 140);
    EXPECT_EQ(params.GetCadence(), 85);
    EXPECT_EQ(params.GetTemperature(), -4.5f);
    EXPECT_TRUE(params.HasGpsAzimuth() && params.HasHeartRate() && params.HasCadence() &&
                params.HasTemperature());
    // Compares the whole mask, so a setter that also touched another value's bit would be caught.
    EXPECT_EQ(params.GetParamsValidity(),
              TrackPointGpsParams::PARAM_GPS_AZIMUTH | TrackPointGpsParams::PARAM_HEART_RATE |
                  TrackPointGpsParams::PARAM_CADENCE | TrackPointGpsParams::PARAM_TEMPERATURE);
}

// No elevation is a state of its own: z stays 0 but reads as none, survives copies and the
// other values' setters, and leaves the receiver values' bits alone.
TEST(TrackPoint, ElevationCanBeMissing)
{
    TrackPoint p(TVector3<double>(13.4, 52.5, 34), Time::TimeSeconds(1000));
    EXPECT_TRUE(p.HasElevation());
    EXPECT_TRUE(TrackPoint::Default().HasElevation());
    p.SetHdop(1.5);
    // Clearing also resets z from 34 to 0, so code that reads z without asking first gets no old
    // height.
    p.ClearElevation();
    // Withdrawing the speed clears a bit in the same set; the missing elevation must survive that.
    p.SetGpsSpeed(-1);
    p.SetPosFixType(FIX_3D);
    EXPECT_FALSE(p.HasElevation());
    EXPECT_EQ(p.position.z, 0);
    // Only the two receiver values show up here; the missing elevation is not reported in this
    // mask.
    EXPECT_EQ(p.GetParamsValidity(),
              TrackPointGpsParams::PARAM_HDOP | TrackPointGpsParams::PARAM_POS_FIX_TYPE);
    // The state has to pass through the extended point and back to a plain one.
    const TrackPointEx copy(p);
    EXPECT_FALSE(copy.HasElevation());
    TrackPoint back = copy;
    back.SetElevation(-12.5);
    EXPECT_TRUE(back.HasElevation());
    EXPECT_EQ(back.position.z, -12.5);
}

TEST(TrackPoint, FixType)
{
    TrackPoint p;
    p.SetPosFixType(FIX_3D);
    EXPECT_TRUE(p.HasPosFixType());
    EXPECT_EQ(p.GetPosFixType(), FIX_3D);
    EXPECT_TRUE(p.IsValid());
    // The bit records that the setter was called, while HasPosFixType asks for an actual fix type.
    p.SetPosFixType(FIX_NOT_GIVEN);
    EXPECT_TRUE(p.GetParamsValidity() & TrackPointGpsParams::PARAM_POS_FIX_TYPE);
    EXPECT_FALSE(p.HasPosFixType());
    EXPECT_EQ(p.GetPosFixType(), FIX_NOT_GIVEN);

    TrackPoint noFix;
    // On a full point a fix type of none also reaches the status: the point becomes invalid with
    // that reason.
    noFix.SetPosFixType(FIX_NONE);
    EXPECT_FALSE(noFix.IsValid());
    EXPECT_EQ(noFix.GetFilterReason(), TrackPointStatus::REASON_NO_FIX);
    // Making the point valid again keeps the reason, so it stays visible why it had been filtered.
    noFix.SetValid();
    EXPECT_TRUE(noFix.IsValid());
    EXPECT_EQ(noFix.GetFilterReason(), 1);

    TrackPointGpsParams params;  // the receiver values alone do not touch any status
    params.SetPosFixType(FIX_2D);
    EXPECT_EQ(params.GetPosFixType(), FIX_2D);
}

TEST(TrackPoint, StatusModes)
{
    TrackPointStatus status;
    // The modes are bits, and IsInMode with a combined value asks for all of them, not for any
    // one.
    const auto both = static_cast<TrackPointStatus::Mode>(TrackPointStatus::MODE_INSERTED |
                                                          TrackPointStatus::MODE_TIME_ASSIGNED);
    status.SetMode(TrackPointStatus::MODE_INSERTED, true);
    EXPECT_TRUE(status.IsInMode(TrackPointStatus::MODE_INSERTED));
    EXPECT_FALSE(status.IsInMode(both));
    status.SetMode(TrackPointStatus::MODE_TIME_ASSIGNED, true);
    EXPECT_TRUE(status.IsInMode(both));
    // These two modes say how a point came about and don't affect its validity.
    EXPECT_TRUE(status.IsValid());
    status.SetMode(both, false);
    EXPECT_FALSE(status.IsInMode(TrackPointStatus::MODE_INSERTED));
    // Setting a reason makes the point invalid by itself; MODE_INVALID needs no separate call.
    status.SetFilterReason(11);
    EXPECT_FALSE(status.IsValid());
    EXPECT_TRUE(status.IsInMode(TrackPointStatus::MODE_INVALID));
    EXPECT_EQ(status.GetFilterReason(), 11);
    status.SetPenalty(65535);
    EXPECT_EQ(status.GetPenalty(), 65535);
}

// The status packs reason, mode bits, penalty and the extras' id into eight bytes: each keeps
// its value whatever the others hold, and a copy of the point keeps them all.
TEST(TrackPoint, StatusFieldsKeepApart)
{
    // A reason that is too large stops at the maximum and a negative one becomes 0. An id that is
    // too large becomes 0 instead, since a clamped id could lead to another point's record, while
    // 0 finds none.
    const struct
    {
        int reason;
        int storedReason;
        uint32_t id;
        uint32_t storedId;
    } rows[] = {
        {1, 1, 1, 1},
        {1000099, 1000099, TrackPointStatus::MAX_EXTRAS_ID, TrackPointStatus::MAX_EXTRAS_ID},
        {TrackPointStatus::MAX_FILTER_REASON + 1, TrackPointStatus::MAX_FILTER_REASON,
         TrackPointStatus::MAX_EXTRAS_ID + 1, 0},
        {-5, 0, 256, 256}};
    for (const auto& row : rows) {
        TrackPoint point;
        // All fields are set before any is read, so a setter that spills into its neighbours shows
        // up in the checks.
        point.SetExtrasId(row.id);
        point.SetPenalty(65535);
        point.SetMode(TrackPointStatus::MODE_TIME_ASSIGNED, true);
        point.SetFilterReason(row.reason);
        const TrackPoint copy = point;
        EXPECT_EQ(copy.GetFilterReason(), row.storedReason) << row.reason;
        EXPECT_EQ(copy.GetExtrasId(), row.storedId) << row.id;
        EXPECT_EQ(copy.GetPenalty(), 65535);
        // This holds for the row with -5 too: the point is invalid though its stored reason is 0,
        // so validity can't be derived from the reason.
        EXPECT_FALSE(copy.IsValid());
        EXPECT_TRUE(copy.IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED));
        // The opposite direction: clearing the invalid mark and the penalty must leave the id and
        // the reason alone.
        point.SetValid();
        point.SetPenalty(0);
        EXPECT_EQ(point.GetExtrasId(), row.storedId);
        EXPECT_EQ(point.GetFilterReason(), row.storedReason);
        EXPECT_TRUE(point.IsValid());
    }
}

TEST(TrackPointEx, CarriesCalculatedValues)
{
    CalcTrackParams params;
    EXPECT_EQ(params.legLength, 0);
    EXPECT_EQ(params.heading, 0);
    EXPECT_EQ(params.distanceFromStart, 0);
    params.speed = 12;
    params.distanceFromStart = 500;

    TrackPoint p(TVector3<double>(1, 2, 3), Time::TimeSeconds(5));
    TrackPointEx ex(p, params);
    EXPECT_EQ(ex.position.y, 2);
    EXPECT_EQ(ex.speed, 12);
    // Built from a point alone, the calculated values start at 0 and wait for SetCalculated.
    TrackPointEx plain(p);
    EXPECT_EQ(plain.speed, 0);
    params.legLength = 7;
    // Takes over the whole set of values at once, so the distance of 500 arrives along with the
    // new leg length, and the position stays as it was.
    plain.SetCalculated(params);
    EXPECT_EQ(plain.legLength, 7);
    EXPECT_EQ(plain.distanceFromStart, 500);
    EXPECT_EQ(plain.position.x, 1);
}
