/*
 * Checks reading and writing of "$PMGNTRK" track lines. Most loader tests take one good line, swap
 * a single field through WithField and pass the result to ReadPoint, so a changed outcome comes
 * from that field. The writer tests go the other way: points are saved to a temporary folder, then
 * the file's text or the points loaded back from it are compared. A sample log covers the loading
 * of a whole file.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "core/TimeConv.h"
#include "testsupport/TestPaths.h"
#include "trackio/TbvTrackLoader.h"
#include "trackio/TbvTrackWriter.h"

namespace {

// Holds ten fields after the tag, which WithField counts from 0: 0 and 1 latitude and hemisphere,
// 2 and 3 longitude, 4 and 5 altitude and unit, 6 time, 7 status, 8 the value list (empty here), 9
// the date as day, month, year.
const char kLine[] = "$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00,A,,120508*";

// The value goes between the comma that opens the field and the next comma or the star, so field
// 9, which ends at the star, works like the others. Field 8 is empty, so there the value is
// inserted and nothing removed. The index must be 0 to 9, as the line has ten commas.
std::string WithField(int index, const std::string& value)
{
    std::string line = kLine;
    size_t start = line.find(',');
    for (int i = 0; i < index; ++i)
        start = line.find(',', start + 1);
    const size_t end = line.find_first_of(",*", start + 1);
    return line.replace(start + 1, end - start - 1, value);
}

// Longitude comes first because x holds it and y the latitude, the reverse of their order in the
// line.
TrackPoint MakePoint(double lon, double lat, double ele, const Time& time)
{
    return TrackPoint(TVector3<double>(lon, lat, ele), time);
}

}  // namespace

TEST(TbvTrackLoader, ReadsTheFieldsOfALine)
{
    TrackPoint point;
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(kLine, point));
    // Degrees and minutes share one number: 4914.9670 is 49 degrees and 14.9670 minutes, and 49 +
    // 14.967 / 60 = 49.24945.
    EXPECT_NEAR(point.position.y, 49.24945, 1e-9);
    EXPECT_NEAR(point.position.x, 6 + 51.208 / 60, 1e-9);
    EXPECT_EQ(point.position.z, 199);
    EXPECT_EQ(point.time, Time(2008, 5, 12, 15, 22, 24, 0));
    EXPECT_TRUE(point.IsValid());
    EXPECT_EQ(point.GetParamsValidity(), 0);

    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(5, "F"), point));
    // The unit F is read as feet: 199 * 0.3048 = 60.6552.
    EXPECT_NEAR(point.position.z, 60.6552, 1e-9);
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(4, "1e308"), point));
    EXPECT_EQ(point.position.z, 0) << "no receiver reports it";
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(1, "S") + "\r", point));
    EXPECT_NEAR(point.position.y, -49.24945, 1e-9);
}

TEST(TbvTrackLoader, ReadsTheValueList)
{
    TrackPoint point;
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, "s36.5;h1.2"), point));
    EXPECT_TRUE(point.HasGpsSpeed());
    EXPECT_FLOAT_EQ(point.GetGpsSpeed(), 36.5f);
    EXPECT_DOUBLE_EQ(point.GetHdop(), 1.2);

    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, ";a271.5;;v7;p2.5;r3.1;f3;x9"), point));
    EXPECT_FLOAT_EQ(point.GetGpsAzimuth(), 271.5f);
    EXPECT_EQ(point.GetSatInView(), 7);
    EXPECT_DOUBLE_EQ(point.GetVdop(), 2.5);
    EXPECT_DOUBLE_EQ(point.GetPdop(), 3.1);
    EXPECT_EQ(point.GetPosFixType(), FIX_3D);
    EXPECT_TRUE(point.IsValid());

    // Values no receiver reports, or none at all, are no value rather than huge or 0.
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, "s1e9;a-1e308;hinf;p-1;r1e9;v-5"), point));
    // The point still carried the values of the read before, so a validity of 0 also shows that
    // ReadPoint clears them.
    EXPECT_EQ(point.GetParamsValidity(), 0);
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, "sx;a;v300"), point));
    EXPECT_EQ(point.GetParamsValidity(), 0);

    // A negative m marks the point as filtered out, with the number without its sign as the
    // reason; a positive one leaves it valid.
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, "m-3"), point));
    EXPECT_FALSE(point.IsValid());
    EXPECT_EQ(point.GetFilterReason(), 3);
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(8, "m5"), point));
    EXPECT_TRUE(point.IsValid());
}

TEST(TbvTrackLoader, StatusOtherThanAMarksTheFixMissing)
{
    TrackPoint point;
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(7, "V"), point));
    EXPECT_FALSE(point.IsValid());
    EXPECT_EQ(point.GetPosFixType(), FIX_NONE);
}

TEST(TbvTrackLoader, TimeNeedsADate)
{
    TrackPoint point;
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(9, "000000"), point));
    EXPECT_TRUE(point.time.IsNull());
    // An unreadable time of day with a good date falls back to midnight; an empty time field is
    // refused instead, see LinesThatAreNoPoint.
    ASSERT_TRUE(TbvTrackLoader::ReadPoint(WithField(6, "xx"), point));
    EXPECT_EQ(point.time, Time(2008, 5, 12, 0, 0, 0, 0));
    // This line ends without a date field, so its time of day alone gives a null time.
    ASSERT_TRUE(
        TbvTrackLoader::ReadPoint("$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,A,*", point));
    EXPECT_TRUE(point.time.IsNull());
}

TEST(TbvTrackLoader, LinesThatAreNoPoint)
{
    const std::string rows[] = {
        "",
        "$PMGNCMD,END*3D",
        "$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00,A,,120508",   // no star
        "*$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00,A,,120508",  // star before
        "$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00*",            // 8 fields
        WithField(6, ""),                                                // no time
        "$PMGNTRK,0,N,0,E,199,M,152224.00,A,,120508*",                   // at 0, 0
    };
    TrackPoint point;
    for (const std::string& row : rows)
        EXPECT_FALSE(TbvTrackLoader::ReadPoint(row, point)) << row;
    // One coordinate 0 is a real place.
    EXPECT_TRUE(TbvTrackLoader::ReadPoint(WithField(0, "0"), point));
}

TEST(TbvTrackLoader, SniffFindsTheSentenceAnywhere)
{
    TbvTrackLoader loader;
    const std::string head = "junk\n$PMGNTRK,1";
    EXPECT_TRUE(loader.Sniff(head.data(), static_cast<int>(head.size())));
    // The first 10 characters end in "$PMGN", so a cut tag must not count as found.
    EXPECT_FALSE(loader.Sniff(head.data(), 10));
    EXPECT_FALSE(loader.Sniff("$GPRMC,", 7));
}

// The receiver's log runs across new year 2000 (98, 99, 00, ...) and ends with a command line.
TEST(TbvTrackLoader, SampleWithDateRollOver)
{
    const LoadedFile loaded = LoadTrackFile(TestPaths::Sample("magellandate.log"));
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_TBV);
    ASSERT_TRUE(loaded.track);
    const std::vector<TrackPoint>& points = loaded.track->points;
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[0].position.y, 42 + 31.829 / 60, 1e-9);
    EXPECT_NEAR(points[0].position.x, -(88 + 7.303 / 60), 1e-9);
    EXPECT_EQ(points[0].position.z, 210);
    // The two-digit years 98 and 99 are read as 1998 and 1999, and 00 as 2000.
    const Time expected[] = {
        Time(1998, 8, 7, 3, 29, 8, 380),  Time(1999, 8, 7, 3, 29, 9, 380),
        Time(2000, 8, 7, 3, 29, 10, 380), Time(2001, 8, 7, 3, 29, 11, 380),
        Time(2002, 8, 7, 3, 29, 12, 380), Time(2003, 1, 1, 0, 0, 0, 0),
    };
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR((points[i].time - expected[i]).GetInSeconds(), 0, 1e-3) << i;
}

// Runs under a decimal-comma locale too.
TEST(TbvTrackWriter, SaveThenLoadKeepsPositionsTimesAndValidity)
{
    TrackData data;
    data.points = {
        MakePoint(6.853466, 49.249450, 199.7, Time(2008, 5, 12, 15, 22, 24, 0)),
        MakePoint(-122.419416, -37.774929, -3.7, Time(1999, 12, 31, 23, 59, 59, 500)),
        MakePoint(179.999999, 89.999999, 8848.2, Time(2000, 1, 1, 0, 0, 0, 0)),
        MakePoint(0.5, 0, 0, Time()),
    };
    data.points[2].SetPosFixType(FIX_NONE);
    const std::string path = TestPaths::MakeTempDir() + "/track.tbv";
    TbvTrackWriter writer;
    ASSERT_EQ(writer.Save(data, TestFiles::Wide(path), true), TbvTrackWriter::SS_OK);
    const std::string text = TestFiles::Read(path);
    // The text is cut just behind the first newline so that the carriage return before it is
    // compared too. Longitude 6.853466 is 51.20796 minutes past 6 degrees, written rounded as
    // 51.2080.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "$PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224.00,A,,120508*\r\n");

    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    ASSERT_EQ(loaded.track->points.size(), data.points.size());
    for (size_t i = 0; i < data.points.size(); ++i) {
        const TrackPoint& in = data.points[i];
        const TrackPoint& out = loaded.track->points[i];
        // Minutes are written with four decimals, so rounding moves a coordinate by at most
        // 0.00005 / 60, about 8.3e-7 degrees, which stays within 1e-6.
        EXPECT_NEAR(out.position.x, in.position.x, 1e-6) << i;
        EXPECT_NEAR(out.position.y, in.position.y, 1e-6) << i;
        // The altitude loses its fraction toward zero: 199.7 comes back as 199 and -3.7 as -3, not
        // -4.
        EXPECT_EQ(out.position.z, std::trunc(in.position.z)) << i;
        EXPECT_NEAR((out.time - in.time).GetInSeconds(), 0, 1e-3) << i;
        EXPECT_EQ(out.IsValid(), in.IsValid()) << i;
    }
}

TEST(TbvTrackWriter, InvalidPointsAreLeftOutUnlessAsked)
{
    TrackData data;
    data.points = {MakePoint(6, 49, 1, Time(2008, 5, 12, 1, 0, 0, 0)),
                   MakePoint(7, 49, 1, Time(2008, 5, 12, 1, 0, 1, 0))};
    data.points[1].SetFilterReason(4);
    const std::string folder = TestPaths::MakeTempDir();
    TbvTrackWriter writer;
    ASSERT_EQ(writer.Save(data, TestFiles::Wide(folder + "/valid.tbv"), false),
              TbvTrackWriter::SS_OK);
    ASSERT_EQ(writer.Save(data, TestFiles::Wide(folder + "/all.tbv"), true), TbvTrackWriter::SS_OK);
    const std::string valid = TestFiles::Read(folder + "/valid.tbv");
    const std::string all = TestFiles::Read(folder + "/all.tbv");
    EXPECT_EQ(std::count(valid.begin(), valid.end(), '\n'), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);
    // The second point has filter reason 4, yet the value list between V and the date is empty:
    // the status alone tells that it is invalid.
    EXPECT_NE(all.find(",V,,120508*"), std::string::npos);
}

// (A write that fails half-way: TrackWriters.AFailedSaveKeepsTheOldFile.)
TEST(TbvTrackWriter, AFolderThatIsMissingIsAFailure)
{
    TrackData data;
    data.points.assign(1, MakePoint(6, 49, 1, Time(2008, 5, 12, 1, 0, 0, 0)));
    TbvTrackWriter writer;
    EXPECT_EQ(writer.Save(data, TestFiles::Wide(TestPaths::MakeTempDir() + "/missing/x.tbv"), true),
              TbvTrackWriter::SS_FAILED);
    EXPECT_FALSE(writer.GetErrorDesc().empty());
}

TEST(TbvTrackLoader, PositionOffTheEarthIsNoPoint)
{
    TrackPoint point;
    // 9100.000 is latitude 91 and 18000.001 lies 0.001 minutes past longitude 180, while exactly
    // 180 is still accepted below.
    for (const std::string& line :
         {WithField(0, "99999999999999999999"), WithField(2, "99999999999999999999"),
          WithField(0, "9100.000"), WithField(2, "18000.001")})
        EXPECT_FALSE(TbvTrackLoader::ReadPoint(line, point)) << line;
    EXPECT_TRUE(TbvTrackLoader::ReadPoint(WithField(2, "18000.000"), point));
}
