#include <regex>

#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "gpsdata/GpsLogBackup.h"
#include "gpsdata/GpsPointRecord.h"
#include "gpsdata/TripOdometer.h"
#include "gpsdata/tests/GpsLogFixes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/TestFiles.h"

using GpsLogFixes::Fix;
using GpsLogFixes::SamePlaceAndTime;

namespace {

class GpsLogTest : public SettingsTest
{
protected:
    // One fix a second, 10 m apart, from the given second on.
    void FeedMoving(int first, int count)
    {
        for (int s = first; s < first + count; ++s)
            m_bench.Feed(Fix(s, 10.0 * s));
    }

    // Records of the given points, followed by the zeros of a grown file.
    std::string BackupBytes(const std::vector<GpsPoint>& points, size_t zeros = 400)
    {
        std::string bytes;
        for (const GpsPoint& point : points) {
            unsigned char record[GpsPointRecord::SIZE];
            GpsPointRecord::Encode(point, record);
            bytes.append(reinterpret_cast<const char*>(record), sizeof record);
        }
        return bytes + std::string(zeros, '\0');
    }

    GpsLogFixes::LogBench m_bench;
};

GpsPoint PointOf(const NmeaData& fix)
{
    return GpsPoint(fix.longitude, fix.latitude, fix.altitude,
                    Time::TimeSeconds(fix.date * 86400.0 + fix.time), 1);
}

}  // namespace

TEST_F(GpsLogTest, BackupGrowsAheadOfItsRecords)
{
    auto log = m_bench.MakeLog();
    EXPECT_FALSE(log->IsBackupAvailable());
    EXPECT_EQ(m_bench.BackupSize(), 0);
    FeedMoving(0, 1);
    EXPECT_EQ(m_bench.BackupSize(), 20000);
    EXPECT_TRUE(log->IsBackupAvailable());
    FeedMoving(1, 99);
    EXPECT_EQ(m_bench.BackupSize(), 20000);
    FeedMoving(100, 301);  // 401 records: 4000 bytes were left before the last
    EXPECT_EQ(m_bench.BackupSize(), 20000);
    FeedMoving(401, 1);  // 3960 bytes left: grown first
    EXPECT_EQ(m_bench.BackupSize(), 40000);
    EXPECT_TRUE(log->Backup());
    ASSERT_EQ(log->GetGpsPoints().size(), 402u);

    const std::string bytes = TestFiles::Read(m_bench.backup);
    const GpsPoint last = GpsPointRecord::Decode(
        reinterpret_cast<const unsigned char*>(bytes.data()) + 401 * GpsPointRecord::SIZE);
    EXPECT_TRUE(SamePlaceAndTime(last, Fix(401, 4010)));
    EXPECT_EQ(bytes.substr(402 * GpsPointRecord::SIZE), std::string(40000 - 402 * 40, '\0'));
}

TEST_F(GpsLogTest, RefusedFixesAreKeptButDoNotMove)
{
    auto log = m_bench.MakeLog();
    m_bench.Feed(Fix(0, 0, false));  // refused: the filter wants a valid first fix
    GpsPoint point;
    EXPECT_FALSE(log->GetLastValidGpsPoint(point));
    EXPECT_EQ(log->GetDistance(), 0);
    m_bench.Feed(Fix(1, 0));
    m_bench.Feed(Fix(2, 111.19));  // 0.001 degrees north
    EXPECT_NEAR(log->GetDistance(), 111.19, 0.01);
    EXPECT_NEAR(log->GetTripDistance(), 111.19, 0.01);
    EXPECT_NEAR(log->GetHeading(), 0, 1e-6);
    m_bench.Feed(Fix(3, 111.19));  // the same place: refused
    m_bench.Feed(Fix(4, 0));       // back south
    EXPECT_NEAR(log->GetDistance(), 222.38, 0.02);
    EXPECT_NEAR(log->GetHeading(), 180, 1e-6);

    const GpsPoints points = log->GetGpsPoints();
    ASSERT_EQ(points.size(), 5u);
    const int statuses[] = {-1, 1, 1, -1, 1};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].status, statuses[i]) << i;
    ASSERT_TRUE(log->GetLastValidGpsPoint(point));
    EXPECT_TRUE(SamePlaceAndTime(point, Fix(4, 0)));

    // The refused fixes went to the backup too.
    ASSERT_TRUE(log->Resume());
    EXPECT_EQ(log->GetGpsPoints().size(), 5u);
    EXPECT_EQ(log->GetGpsPoints()[3].status, -1);
}

TEST_F(GpsLogTest, DisabledAndUnusableFixes)
{
    auto log = m_bench.MakeLog();
    log->Enable(false);
    EXPECT_FALSE(log->IsEnabled());
    FeedMoving(0, 3);
    EXPECT_TRUE(log->IsEmpty());
    log->Enable(true);
    NmeaData noDate = Fix(5, 0);
    noDate.date = 0;  // no plausible time
    m_bench.Feed(noDate);
    EXPECT_TRUE(log->IsEmpty());
    EXPECT_FALSE(log->IsBackupAvailable());
    FeedMoving(6, 1);
    EXPECT_FALSE(log->IsEmpty());
}

// An epoch without altitude (RMC alone) gives a point without, in memory and in the backup.
TEST_F(GpsLogTest, AFixWithoutAltitudeHasNone)
{
    auto log = m_bench.MakeLog();
    NmeaData flat = Fix(0, 0);
    flat.flags &= ~NmeaData::ALTITUDE;
    m_bench.Feed(flat);
    FeedMoving(1, 1);
    for (int pass = 0; pass < 2; ++pass) {
        const GpsPoints points = log->GetGpsPoints();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FALSE(points[0].hasAltitude) << pass;
        EXPECT_EQ(points[0].altitude, 0) << pass;
        EXPECT_TRUE(points[1].hasAltitude) << pass;
        ASSERT_TRUE(log->Resume());  // the second pass reads the backup
    }
}

// A new log writes after an older run; Resume gives that run, then this one.
TEST_F(GpsLogTest, OlderRunIsKeptUntilResumeOrClear)
{
    {
        auto older = m_bench.MakeLog();
        FeedMoving(0, 50);
    }
    auto log = m_bench.MakeLog();
    EXPECT_TRUE(log->IsBackupAvailable());
    EXPECT_TRUE(log->IsEmpty());
    FeedMoving(100, 1);  // before Resume
    ASSERT_TRUE(log->Resume());
    GpsPoints points = log->GetGpsPoints();
    ASSERT_EQ(points.size(), 51u);
    EXPECT_TRUE(SamePlaceAndTime(points[0], Fix(0, 0)));
    EXPECT_TRUE(SamePlaceAndTime(points[49], Fix(49, 490)));
    EXPECT_TRUE(SamePlaceAndTime(points[50], Fix(100, 1000)));
    FeedMoving(101, 1);
    ASSERT_TRUE(log->Resume());
    points = log->GetGpsPoints();
    ASSERT_EQ(points.size(), 52u);
    EXPECT_TRUE(SamePlaceAndTime(points[51], Fix(101, 1010)));

    ASSERT_TRUE(log->Clear());
    EXPECT_TRUE(log->IsEmpty());
    EXPECT_EQ(m_bench.BackupSize(), 0);
    EXPECT_FALSE(log->IsBackupAvailable());
    FeedMoving(200, 1);
    ASSERT_TRUE(log->Resume());
    ASSERT_EQ(log->GetGpsPoints().size(), 1u);
    EXPECT_TRUE(SamePlaceAndTime(log->GetGpsPoints()[0], Fix(200, 2000)));
}

// A record at (0, 0) is left out of the list but still counted, so the next fix does not
// overwrite the record after it.
TEST_F(GpsLogTest, ResumedOriginRecordStillCounts)
{
    GpsPoint origin = PointOf(Fix(1, 0));
    origin.longitude = origin.latitude = 0;
    TestFiles::Write(m_bench.backup,
                     BackupBytes({PointOf(Fix(0, 0)), origin, PointOf(Fix(2, 20))}));
    auto log = m_bench.MakeLog();
    ASSERT_TRUE(log->Resume());
    EXPECT_EQ(log->GetGpsPoints().size(), 2u);
    FeedMoving(3, 1);
    ASSERT_TRUE(log->Resume());
    const GpsPoints points = log->GetGpsPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(SamePlaceAndTime(points[1], Fix(2, 20)));
    EXPECT_TRUE(SamePlaceAndTime(points[2], Fix(3, 30)));
}

TEST_F(GpsLogTest, ResumeStopsAtTheFirstImplausibleRecord)
{
    GpsPoint late = PointOf(Fix(1, 10));
    late.time = Time(2095, 1, 1, 0, 0, 0, 0);
    const struct
    {
        const char* name;
        std::string bytes;
        size_t points;
    } rows[] = {
        {"zero first record", BackupBytes({PointOf(Fix(0, 0))}).insert(0, 40, '\0'), 0},
        {"empty file", "", 0},
        {"a torn last record", BackupBytes({PointOf(Fix(0, 0))}, 0) + std::string(39, 'x'), 1},
        {"a time past 2091", BackupBytes({PointOf(Fix(0, 0)), late, PointOf(Fix(2, 20))}), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestFiles::Write(m_bench.backup, row.bytes);
        auto log = m_bench.MakeLog();
        ASSERT_TRUE(log->Resume());
        EXPECT_EQ(log->GetGpsPoints().size(), row.points);
        // The next fix goes right after the plausible records.
        FeedMoving(9, 1);
        ASSERT_TRUE(log->Resume());
        ASSERT_EQ(log->GetGpsPoints().size(), row.points + 1);
        EXPECT_TRUE(SamePlaceAndTime(log->GetGpsPoints().back(), Fix(9, 90)));
    }
}

// A full disk loses no fix from memory, and Backup says the file is behind.
TEST_F(GpsLogTest, FullDiskKeepsTheFixInMemory)
{
    auto log = m_bench.MakeLog();
    {
        FileSizeLimit limit(20);
        FeedMoving(0, 2);
        EXPECT_FALSE(log->Backup());
    }
    EXPECT_EQ(log->GetGpsPoints().size(), 2u);
    EXPECT_FALSE(log->Backup());
    FeedMoving(2, 1);
    EXPECT_FALSE(log->Backup());  // the first two are still missing from the file
    ASSERT_TRUE(log->Resume());
    ASSERT_EQ(log->GetGpsPoints().size(), 1u);
    EXPECT_TRUE(SamePlaceAndTime(log->GetGpsPoints()[0], Fix(2, 20)));
    EXPECT_TRUE(log->Backup());
}

TEST_F(GpsLogTest, SecondLogOfTheSameFileWorksWithoutBackup)
{
    auto first = m_bench.MakeLog();
    auto second = m_bench.MakeLog();
    FeedMoving(0, 3);
    EXPECT_EQ(second->GetGpsPoints().size(), 3u);
    EXPECT_FALSE(second->IsBackupAvailable());
    EXPECT_FALSE(second->Backup());
    EXPECT_FALSE(second->Resume());
    EXPECT_FALSE(second->Clear());
    EXPECT_TRUE(second->IsEmpty());
    EXPECT_TRUE(first->Resume());
    EXPECT_EQ(first->GetGpsPoints().size(), 3u);
}

// A state change to disconnected or receiving starts the filter over: the next fix needs a
// valid status again, but no speed test against the old ones.
TEST_F(GpsLogTest, FilterStartsOverOnReconnect)
{
    auto log = m_bench.MakeLog();
    FeedMoving(0, 2);
    m_bench.device.SetState(GPS_RECEIVING);
    m_bench.Feed(Fix(2, 100000));  // 100 km in a second, but the history is gone
    m_bench.Feed(Fix(3, 100000.5, false));
    log->ResetFilter();
    m_bench.Feed(Fix(4, 100010, false));  // invalid status right after a reset
    const GpsPoints points = log->GetGpsPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[2].status, 1);
    EXPECT_EQ(points[3].status, -1);
    EXPECT_EQ(points[4].status, -1);
}

TEST_F(GpsLogTest, TrackOfTheLog)
{
    auto log = m_bench.MakeLog();
    FeedMoving(0, 4);
    Pim::Track track = log->GetAsTrack();
    Pim::Track again = log->GetAsTrack();
    EXPECT_NE(track.GetGuid(), again.GetGuid());
    EXPECT_EQ(track.GetPoints().size(), 4u);
    EXPECT_EQ(track.GetIndexInFile(), 0);
    EXPECT_TRUE(std::regex_match(String::WideToUtf8(track.GetFilePath()),
                                 std::regex("gpslog_20[0-9]{6}_[0-9]{6}\\.gpx")))
        << String::WideToUtf8(track.GetFilePath());
}

TEST_F(GpsLogTest, TripOdometerIsStored)
{
    RegistryKey(L"PIM", RegistryKey::CurrentUserApp, true).WriteReal(L"TripOdometer", 1234.5);
    {
        auto log = m_bench.MakeLog();
        EXPECT_EQ(log->GetTripDistance(), 1234.5);
        m_bench.Feed(Fix(0, 0));
        m_bench.Feed(Fix(1, 100));
        EXPECT_NEAR(log->GetTripDistance(), 1334.5, 1e-6);
    }
    EXPECT_TRUE(InChild([] { return std::fabs(TripOdometer().GetDistance() - 1334.5) < 1e-6; }));

    auto log = m_bench.MakeLog();
    log->ResetTripDistance();
    EXPECT_EQ(log->GetTripDistance(), 0);
    // On disk at once, while the log lives on.
    EXPECT_TRUE(InChild([] {
        RegistryKey key(L"PIM", RegistryKey::CurrentUserApp, false);
        return key.ReadString(L"TripOdometer", L"") == L"0.00000000" &&
               TripOdometer().GetDistance() == 0;
    }));
}

TEST_F(GpsLogTest, OdometerIgnoresNegativeAndUnknownDistances)
{
    TripOdometer odometer;
    odometer.Append(5);
    odometer.Append(-3);
    odometer.Append(std::nan(""));
    EXPECT_EQ(odometer.GetDistance(), 5);
    TripOdometer copy(odometer);
    EXPECT_EQ(copy.GetDistance(), 5);
    odometer.Reset();
    EXPECT_EQ(odometer.GetDistance(), 0);
}

TEST_F(GpsLogTest, ProcessWideLogKeepsItsBackupInTheDataFolder)
{
    const std::string dataHome = TestPaths::MakeTempDir();
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    GpsLog& log = GpsLog::Instance();
    EXPECT_EQ(&GpsLog::Instance(), &log);
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/Tarnuvell/Brenvolt/gpslog.tmp"));
}
