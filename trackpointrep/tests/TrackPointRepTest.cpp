/*
 * Checks the export texts of a point, mainly by a table that pairs each getter with the text for a
 * full point and for a nearly empty one. The table shows which values vanish when absent and which
 * are written as zeros. Two further tests cover times: whole seconds, and the first and last
 * moments the calendar can express.
 */
#include <functional>

#include <gtest/gtest.h>

#include "trackpointrep/TrackPointRep.h"

namespace {

TrackPointEx FullPoint()
{
    // The position is longitude, latitude, elevation. The latitude is negative to show the sign,
    // and both angles have more digits than the 7 asked for, so -48.1234567891 must round to
    // "-48.1234568".
    TrackPointEx point(TVector3<double>(11.5812345678, -48.1234567891, 519.96),
                       Time(2008, 5, 12, 15, 22, 24, 500));
    point.SetGpsSpeed(36.54);
    point.SetGpsAzimuth(271.25);
    point.SetHdop(1.2);
    point.SetVdop(2.3);
    point.SetPdop(3.4);
    point.SetHeartRate(142);
    point.SetCadence(88);
    point.SetTemperature(-3.25f);
    CalcTrackParams calc;
    calc.legLength = 12.345;
    calc.distanceFromStart = 1234.5678;
    calc.speed = 44.44f;
    calc.acceleration = -0.125f;
    calc.accelerationSize = 0.5f;
    calc.accelerationTang = 0.25f;
    calc.accelerationNorm = 0.375f;
    // Close enough to a full turn that one decimal rounds it to "360.0"; the export text keeps
    // that and does not return to 0.
    calc.heading = 359.96f;
    point.SetCalculated(calc);
    return point;
}

// One getter with its two expected texts; the name is there only to identify the row when a check
// fails.
struct Row
{
    const char* name;
    std::function<std::string(const TrackPointRep&)> get;
    const char* full;   // text for FullPoint()
    const char* empty;  // text for a point without time, elevation or receiver values
};

// Several values are exact ties in binary, and the expected texts round them to the even digit:
// -0.125 gives "-0.12", 0.375 gives "0.38", 271.25 gives "271.2" and -3.25 gives "-3.2". A
// formatter that rounds halves away from zero would fail on three of these.
const Row kRows[] = {
    {"time", [](auto& r) { return r.GetTimeHmsA(); }, "15:22:24.50", ""},
    {"date", [](auto& r) { return r.GetDateYmdA(); }, "2008-05-12", ""},
    {"latitude", [](auto& r) { return r.GetLatitudeA(7); }, "-48.1234568", "0.0000000"},
    {"longitude", [](auto& r) { return r.GetLongitudeA(7); }, "11.5812346", "0.0000000"},
    {"elevation", [](auto& r) { return r.GetElevationA(1); }, "520.0", ""},
    {"leg", [](auto& r) { return r.GetLegLengthA(1); }, "12.3", "0.0"},
    {"distance", [](auto& r) { return r.GetDistFromStartA(3); }, "1234.568", "0.000"},
    {"speed", [](auto& r) { return r.GetCalcSpeedA(1); }, "44.4", "0.0"},
    {"accel", [](auto& r) { return r.GetAccelSA(2); }, "-0.12", "0.00"},
    {"accel vector", [](auto& r) { return r.GetAccelVA(2); }, "0.50", "0.00"},
    {"accel tangential", [](auto& r) { return r.GetAccelTA(2); }, "0.25", "0.00"},
    {"accel normal", [](auto& r) { return r.GetAccelNA(2); }, "0.38", "0.00"},
    {"heading", [](auto& r) { return r.GetCalcHeadingA(); }, "360.0", "0.0"},
    {"gps speed", [](auto& r) { return r.GetGpsSpeedA(1); }, "36.5", ""},
    {"gps heading", [](auto& r) { return r.GetGpsHeadingA(); }, "271.2", ""},
    {"hdop", [](auto& r) { return r.GetHdopA(1); }, "1.2", ""},
    {"vdop", [](auto& r) { return r.GetVdopA(1); }, "2.3", ""},
    {"pdop", [](auto& r) { return r.GetPdopA(1); }, "3.4", ""},
    {"heart rate", [](auto& r) { return r.GetHeartRateA(); }, "142", ""},
    {"cadence", [](auto& r) { return r.GetCadenceA(); }, "88", ""},
    {"temperature", [](auto& r) { return r.GetTemperatureA(1); }, "-3.2", ""},
};

}  // namespace

// Runs under a decimal-comma locale too: every text must keep '.' as the decimal point.
TEST(TrackPointRep, TextOfEveryValue)
{
    const TrackPointRep full(FullPoint());
    TrackPointEx nothing;
    // Cleared explicitly, so that the elevation row tests a missing value and not a height of 0.
    nothing.ClearElevation();
    const TrackPointRep empty(nothing);
    for (const Row& row : kRows) {
        EXPECT_EQ(row.get(full), row.full) << row.name;
        EXPECT_EQ(row.get(empty), row.empty) << row.name;
    }
}

TEST(TrackPointRep, WholeSecondsHaveNoFraction)
{
    // The milliseconds are 0, so the text must end at the seconds, without ".00".
    const TrackPointRep rep(TrackPointEx(TVector3<double>(), Time(1999, 12, 31, 23, 59, 59, 0)));
    EXPECT_EQ(rep.GetTimeHmsA(), "23:59:59");
    EXPECT_EQ(rep.GetDateYmdA(), "1999-12-31");
}

// The calendar's last instant stays in its last hundredth, as the GPX writer keeps it in its
// last millisecond; a time no date can be written for is no text, never "0000-00-00".
TEST(TrackPointRep, TimesAtTheCalendarsEnds)
{
    // Rounding 0.9999 s or 0.995 s to hundredths would carry into the year 10000, so both must be
    // cut to ".99". One full second more is past the end and gives empty texts. At the other end
    // the year 100 is still written, with its leading zero, while -1e12 seconds, over 31,000 years
    // back, is not.
    const struct
    {
        Time time;
        const char* date;
        const char* hms;
    } rows[] = {
        {Time(9999, 12, 31, 23, 59, 59, 0) + TimeSpan::FromSeconds(0.9999), "9999-12-31",
         "23:59:59.99"},
        {Time(9999, 12, 31, 23, 59, 59, 0) + TimeSpan::FromSeconds(0.995), "9999-12-31",
         "23:59:59.99"},
        {Time(100, 1, 1, 0, 0, 0, 0), "0100-01-01", "00:00:00"},
        {Time(9999, 12, 31, 23, 59, 59, 0) + TimeSpan::FromSeconds(1), "", ""},
        {Time::TimeSeconds(-1e12), "", ""},
    };
    for (const auto& row : rows) {
        // Date and time are read from the same object, so each row shows that they are present or
        // empty together.
        const TrackPointRep rep(TrackPointEx(TVector3<double>(), row.time));
        EXPECT_EQ(rep.GetDateYmdA(), row.date) << row.date;
        EXPECT_EQ(rep.GetTimeHmsA(), row.hms) << row.date;
    }
}
