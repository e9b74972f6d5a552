/*
 * Tests the raw track reader from a single record up to whole files. A record is 32 bytes:
 * latitude, longitude, elevation and time in days, each a little-endian double. Decode takes the
 * bytes apart, IsValid judges the values, and Sniff accepts a file by the two records at its head.
 * Loading then skips invalid records and mentions bytes left over at the end, which the tests see
 * both through LoadTrackFile and by calling OpenTrack directly.
 */
#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/RawTrackLoader.h"

namespace {

using TestFiles::RawRecord;

// The length is passed along because records are binary: a zero byte inside one must not end the
// data early.
bool Sniff(const std::string& head)
{
    return RawTrackLoader().Sniff(head.data(), static_cast<int>(head.size()));
}

}  // namespace

TEST(RawTrackLoader, DecodesLittleEndianFields)
{
    const std::string bytes = RawRecord(48.1234567, -11.5, 520.25, 39580.5);
    // Checked with ASSERT since the index below and Decode read the bytes without knowing the
    // length.
    ASSERT_EQ(bytes.size(), RawTrackLoader::RECORD_SIZE);
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x40);  // sign and exponent of 48.1 last
    const auto record =
        RawTrackLoader::Decode(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(record.latitude, 48.1234567);
    EXPECT_EQ(record.longitude, -11.5);
    EXPECT_EQ(record.elevation, 520.25);
    EXPECT_EQ(record.days, 39580.5);
}

TEST(RawTrackLoader, ValidityByTable)
{
    // The rows sit on a limit or just past it, and the limits themselves are valid: day 36526
    // passes and 36525.9 fails, 73051 passes and 73051.01 fails.
    const struct
    {
        // In the rows 0.0 / 0.0 makes a NaN and -1.0 / 0.0 an infinity. A NaN time is refused but
        // a NaN elevation is not, while an infinite elevation is refused. NaN makes every ordered
        // comparison false, so a check that only asks for "too small or too large" would let a NaN
        // time pass.
        double latitude, longitude, elevation, days;
        bool valid;
    } rows[] = {
        {48.1, 11.5, 520, 39580.5, true},
        {-90, -180, -1e6, 36526, true},
        {90, 180, 1e6, 73051, true},
        {48.1, 11.5, 520, 36525.9, false},
        {48.1, 11.5, 520, 73051.01, false},
        {90.1, 11.5, 520, 39580.5, false},
        {48.1, 180.5, 520, 39580.5, false},
        {48.1, 11.5, 1.1e6, 39580.5, false},
        {48.1, 11.5, 520, 0.0 / 0.0, false},
        {48.1, 11.5, 1e308, 39580.5, false},
        {48.1, 11.5, 0.0 / 0.0, 39580.5, true},  // a fix without elevation
        {48.1, 11.5, -1.0 / 0.0, 39580.5, false},
    };
    for (const auto& row : rows) {
        RawTrackLoader::Record record{row.latitude, row.longitude, row.elevation, row.days};
        EXPECT_EQ(RawTrackLoader::IsValid(record), row.valid) << row.latitude << " " << row.days;
    }
}

TEST(RawTrackLoader, SniffWantsTwoOrderedValidRecords)
{
    const std::string first = RawRecord(48.1, 11.5, 520, 39580.5);
    const std::string later = RawRecord(48.2, 11.6, 521, 39580.6);
    EXPECT_TRUE(Sniff(first + later));
    // Equal times count as ordered; only a step back in time is refused.
    EXPECT_TRUE(Sniff(first + first));
    EXPECT_FALSE(Sniff(later + first));
    // The second record is one byte short of 32, so there is only one whole record to judge.
    EXPECT_FALSE(Sniff(first + later.substr(0, 31)));
    EXPECT_FALSE(Sniff(first + RawRecord(48.1, 11.5, 520, 36525.9)));
}

// The last four bytes of a 100-byte file are no record: three points load, the rest is named.
TEST(RawTrackLoader, LoadsWholeRecordsAndReportsATruncatedTail)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.Raw";
    TestFiles::Write(path, RawRecord(48.1, 11.5, 520.5, 39580.5) +
                               RawRecord(-37.5, -122.25, -3.5, 73051) +
                               RawRecord(48.2, 11.6, 521, 36525.9) +  // before 2000: skipped
                               "\x01\x02\x03\x04");
    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_RAW);
    const std::vector<TrackPoint>& points = loaded.track->points;
    // Of the three whole records the third is too early and is skipped, which does not fail the
    // load.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].position.y, 48.1);
    EXPECT_EQ(points[0].position.x, 11.5);
    EXPECT_EQ(points[0].position.z, 520.5);
    EXPECT_EQ(points[0].time, Time::TimeDays(39580.5));
    EXPECT_EQ(points[1].position.x, -122.25);
    EXPECT_EQ(points[1].time, Time::TimeDays(73051));
    EXPECT_EQ(loaded.track->paramsValidity, 0);

    RawTrackLoader loader;
    TrackTree tree;
    EXPECT_EQ(loader.OpenTrack(TestFiles::Wide(path), tree.GetCreator(),
                               boost::make_shared<TrackDataSetImpl>(), nullptr),
              TrackLoaderI::LS_OK);
    // A text can accompany LS_OK: the file has 100 bytes, three records take 96, and the remaining
    // 4 are reported without refusing the track.
    EXPECT_NE(loader.GetErrorDesc().find(L"last 4 bytes"), std::wstring::npos);
}

TEST(RawTrackLoader, ShorterThanARecordHoldsNoTrack)
{
    const std::string path = TestPaths::MakeTempDir() + "/short.Raw";
    // 31 bytes hold no whole record. The loader is called directly because Sniff, which wants two
    // records, would not choose it for this file.
    TestFiles::Write(path, RawRecord(48.1, 11.5, 520.5, 39580.5).substr(0, 31));
    RawTrackLoader loader;
    TrackTree tree;
    EXPECT_EQ(loader.OpenTrack(TestFiles::Wide(path), tree.GetCreator(),
                               boost::make_shared<TrackDataSetImpl>(), nullptr),
              TrackLoaderI::LS_NO_TRACK);
}
