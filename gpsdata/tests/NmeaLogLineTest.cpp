/*
 * Feeds single NMEA log lines to the PMGNTRK and the RMC parser and checks the point each fills
 * in, or that it refuses the line. Most lines are built as a bare body, given a checksum and
 * stripped of their line end, so that a refusal comes from the field under test and not from the
 * checksum. The two parsers differ in strictness: PMGNTRK keeps a line without a fix and marks its
 * point invalid, while RMC refuses it. Several tests reuse one point, so a parser also has to
 * overwrite what the line before left there.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "gps/tests/NmeaTestLines.h"
#include "gpsdata/NmeaLogLine.h"

namespace {

using NmeaTestLines::WithChecksum;

// The line as the reader hands it over: without its line end.
std::string Line(const std::string& body)
{
    std::string line = WithChecksum(body);
    // Cuts the two characters of the line end, which the result of WithChecksum has to carry;
    // without them this would cut the checksum digits.
    line.resize(line.size() - 2);
    return line;
}

TEST(NmeaLogLine, PmgntrkLines)
{
    // Kept without "$" and checksum so that the rows can add their own endings. The position is
    // degrees and minutes run together: 4914.9670 is 49 + 14.9670 / 60 = 49.24945, and 00651.2080
    // W is -(6 + 51.2080 / 60) = -6.8534667.
    const std::string good = "PMGNTRK,4914.9670,N,00651.2080,W,199,M,152224.50,A,,120508";
    const struct
    {
        // A NaN altitude in a row means that the point must have none. Feet are converted, so 100
        // F becomes 30.48 m. Status V or the position 0/0 still gives a point, but an invalid one.
        std::string line;
        double latitude, longitude, altitude;
        bool valid;
    } points[] = {
        {Line(good), 49.24945, -6.8534667, 199, true},
        {"$" + good + "*", 49.24945, -6.8534667, 199, true},  // no checksum digits
        {"$" + good + "*4", 49.24945, -6.8534667, 199, true},
        {"junk before " + Line(good), 49.24945, -6.8534667, 199, true},
        {Line(good) + "x", 49.24945, -6.8534667, 199, true},
        {Line("PMGNTRK,4914.9670,S,00651.2080,E,100,F,152224,A,,120508"), -49.24945, 6.8534667,
         30.48, true},
        {Line("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,V,,120508"), 49.24945, 6.8534667, 199,
         false},
        {Line("PMGNTRK,0000.0000,N,00000.0000,E,199,M,152224,A,,120508"), 0, 0, 199, false},
        {Line("PMGNTRK,4914.9670,N,00651.2080,E,0,M,152224,A,,120508"), 49.24945, 6.8534667, 0,
         true},
        // An altitude no receiver reports, or none at all, is none (NaN here).
        {Line("PMGNTRK,4914.9670,N,00651.2080,E,1e308,M,152224,A,,120508"), 49.24945, 6.8534667,
         std::nan(""), true},
        {Line("PMGNTRK,4914.9670,N,00651.2080,E,4e6,F,152224,A,,120508"), 49.24945, 6.8534667,
         std::nan(""), true},
        {Line("PMGNTRK,4914.9670,N,00651.2080,E,,M,152224,A,,120508"), 49.24945, 6.8534667,
         std::nan(""), true},
    };
    for (const auto& row : points) {
        // Starts with a valid status and values no row expects, so a field the parser forgets to
        // set fails the checks. An absent altitude, for one, has to turn the 3 into 0.
        GpsPoint point(1, 2, 3, Time(), 1);
        ASSERT_TRUE(NmeaLogLine::ReadPmgntrk(row.line, point)) << row.line;
        EXPECT_NEAR(point.latitude, row.latitude, 1e-6) << row.line;
        EXPECT_NEAR(point.longitude, row.longitude, 1e-6) << row.line;
        EXPECT_EQ(point.hasAltitude, !std::isnan(row.altitude)) << row.line;
        EXPECT_NEAR(point.altitude, std::isnan(row.altitude) ? 0 : row.altitude, 1e-9) << row.line;
        EXPECT_EQ(point.status, row.valid ? 1 : -1) << row.line;
    }
    // These lines give no point at all. The empty field before the date counts: leaving it out
    // makes nine fields instead of ten. 9999.9999 reads as 99 degrees and 99.9999 minutes, over
    // 100 degrees of latitude. A "*" is required here, though the digits after it may be missing
    // or cut short.
    const std::string none[] = {
        Line("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,A,120508"),  // 9 fields
        Line("PMGNTRK,4914.9670,N,00651.2080,E,199,M,,A,,120508"),       // no time of day
        Line("PMGNTRK,nan,N,00651.2080,E,199,M,152224,A,,120508"),
        Line("PMGNTRK,,N,00651.2080,E,199,M,152224,A,,120508"),
        Line("PMGNTRK,9999.9999,N,00651.2080,E,199,M,152224,A,,120508"),  // off the earth
        Line("PMGNTRK,1e999,N,00651.2080,E,199,M,152224,A,,120508"),
        "$" + good,          // no "*"
        "$" + good + "*00",  // wrong checksum
    };
    for (const std::string& line : none) {
        GpsPoint point;
        EXPECT_FALSE(NmeaLogLine::ReadPmgntrk(line, point)) << line;
    }
}

TEST(NmeaLogLine, ChecksumDigitsAreUpperCaseHexOnly)
{
    // The body ends in "*", so what is appended is the checksum. 4b equals 4B as a number and is
    // still refused, and a space before the digits is not skipped.
    const std::string body = "$PMGNTRK,4914.9670,N,00651.2080,W,102,M,152224,A,,120508*";
    GpsPoint point;
    EXPECT_TRUE(NmeaLogLine::ReadPmgntrk(body + "4B", point));
    EXPECT_FALSE(NmeaLogLine::ReadPmgntrk(body + "4b", point));
    EXPECT_FALSE(NmeaLogLine::ReadPmgntrk(body + "4G", point));
    EXPECT_FALSE(NmeaLogLine::ReadPmgntrk(body + " 4B", point));
}

TEST(NmeaLogLine, PmgntrkTimes)
{
    GpsPoint point;
    ASSERT_TRUE(NmeaLogLine::ReadPmgntrk(
        Line("PMGNTRK,4914.9670,N,00651.2080,W,199,M,152224.50,A,,120508"), point));
    // The date is day, month, year, so 120508 is 12 May 2008, and the fraction .50 becomes 500 ms.
    // Two-digit years fall in either century: 08 is 2008, while 98 below is 1998.
    EXPECT_EQ(point.time, Time(2008, 5, 12, 15, 22, 24, 500));
    // The date field ends at "*", so a checksum after it does not hide the date.
    ASSERT_TRUE(NmeaLogLine::ReadPmgntrk(
        "$PMGNTRK,4231.829,N,08807.303,W,00210,M,032908.38,A,,070898*64", point));
    EXPECT_EQ(point.time, Time(1998, 8, 7, 3, 29, 8, 380));
    // A time of day that is no time counts as midnight; a date that is no date gives no time.
    ASSERT_TRUE(NmeaLogLine::ReadPmgntrk(
        Line("PMGNTRK,4914.9670,N,00651.2080,W,199,M,996699,A,,120508"), point));
    EXPECT_EQ(point.time, Time(2008, 5, 12, 0, 0, 0, 0));
    ASSERT_TRUE(NmeaLogLine::ReadPmgntrk(
        Line("PMGNTRK,4914.9670,N,00651.2080,W,199,M,152224,A,,321308"), point));
    // The point still held the time of the line before, so a null time shows that it was cleared.
    // The line itself is accepted.
    EXPECT_TRUE(point.time.IsNull());
}

TEST(NmeaLogLine, GprmcLines)
{
    const std::string good = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    GpsPoint point;
    ASSERT_TRUE(NmeaLogLine::ReadGprmc(Line(good), point));
    // 4807.038 is 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(point.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(point.longitude, 11.0 + 31.0 / 60, 1e-9);
    EXPECT_EQ(point.altitude, 0);
    EXPECT_FALSE(point.hasAltitude);  // RMC has none
    EXPECT_EQ(point.status, 1);
    EXPECT_EQ(point.time, Time(1994, 3, 23, 12, 35, 19, 0));
    EXPECT_TRUE(NmeaLogLine::ReadGprmc("$" + good, point)) << "no checksum to check";
    EXPECT_TRUE(NmeaLogLine::ReadGprmc(Line("GN" + good.substr(2)), point)) << "any talker";

    // Unlike PMGNTRK, this parser refuses a line with status V, one at 0/0 and one without a date.
    // The bare "$GPRMC" has no fields at all and must be refused without reading past its end.
    const std::string rejected[] = {
        Line("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
        Line("GPRMC,123519,A,0000.000,N,00000.000,E,022.4,084.4,230394,003.1,W"),
        Line("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1"),  // 10 fields
        Line("GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
        Line("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,,003.1,W"),
        Line("GPRMC,123519,A,NaN,N,01131.000,E,022.4,084.4,230394,003.1,W"),
        Line("GPRMC,123519,A,4807.038,N,99999.000,E,022.4,084.4,230394,003.1,W"),
        "$" + good + "*00",
        "$GPRMC",
        Line("P" + good.substr(1)),  // proprietary, not a talker
    };
    for (const std::string& line : rejected)
        EXPECT_FALSE(NmeaLogLine::ReadGprmc(line, point)) << line;
}

}  // namespace
