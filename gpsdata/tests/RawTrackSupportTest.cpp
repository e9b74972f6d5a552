/*
 * Saves points as a raw track and reads the bytes back to pin down the layout, then makes saving
 * fail in several ways to show that the target stays as it was. The format is a plain run of
 * little-endian doubles, four a point, with no header, and invalid points are left out.
 */
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "PimTestFiles.h"
#include "core/LittleEndian.h"
#include "core/String.h"
#include "gpsdata/RawTrackSupport.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// The caller has to make sure that eight bytes follow the offset; nothing is checked here.
double DoubleAt(const std::string& bytes, size_t offset)
{
    return LittleEndian::GetDouble(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

GpsPoints ThreePointsMiddleInvalid()
{
    // The constructor takes longitude first, the file has latitude first. Status -8 makes the
    // middle point invalid, while 0 still counts as valid.
    return {GpsPoint(11.5, 48.1, 520.5, Time::TimeDays(39580.5), 1),
            GpsPoint(11.6, 48.2, 521, Time::TimeDays(39580.6), -8),
            GpsPoint(-122.25, -37.5, -3.5, Time::TimeDays(39580.75), 0)};
}

}  // namespace

TEST(RawTrackSupport, WritesValidPointsLatitudeFirstTimeInDays)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.raw";
    ASSERT_TRUE(RawTrackSupport::Save(ThreePointsMiddleInvalid(), Wide(path)));
    const std::string bytes = TestFiles::Read(path);
    // Two valid points of four 8-byte doubles make 64 bytes, so a header or the invalid point
    // would show up here.
    ASSERT_EQ(bytes.size(), 64u);
    const double expected[] = {48.1, 11.5, 520.5, 39580.5, -37.5, -122.25, -3.5, 39580.75};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(DoubleAt(bytes, i * 8), expected[i]) << "field " << i;
}

// Every failure reports false and leaves the old file byte for byte as it was.
TEST(RawTrackSupport, FailuresKeepTheOldFile)
{
    const std::string old = "the old raw file\n" + std::string(100, '\x01');
    // 10000 points take 320000 bytes, far beyond the 4096 allowed in the full-disk row, so the
    // write fails partway.
    const GpsPoints big(10000, ThreePointsMiddleInvalid()[0]);
    GpsPoints noneValid = ThreePointsMiddleInvalid();
    for (GpsPoint& point : noneValid)
        point.SetValidity(false);
    const struct
    {
        const char* what;
        GpsPoints points;
        bool fullDisk;
        mode_t mode;
    } rows[] = {
        {"full disk", big, true, 0644},
        {"read-only target", big, false, 0444},
        {"no valid point", noneValid, false, 0644},
        {"empty list", GpsPoints(), false, 0644},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string folder = TestPaths::MakeTempDir();
        const std::string path = folder + "/track.raw";
        TestFiles::Write(path, old);
        ::chmod(path.c_str(), row.mode);
        bool saved = false;
        {
            // The limit lasts only for this block and is lifted before the file is read back.
            std::unique_ptr<FileSizeLimit> limit(row.fullDisk ? new FileSizeLimit(4096) : nullptr);
            saved = RawTrackSupport::Save(row.points, Wide(path));
        }
        ::chmod(path.c_str(), 0644);
        EXPECT_FALSE(saved);
        EXPECT_EQ(TestFiles::Read(path), old);
        // The old file has to be the only entry, so no temporary file may be left behind.
        EXPECT_EQ(TestFiles::ListFolder(folder), "track.raw;");
    }

    const std::string folder = TestPaths::MakeTempDir();
    EXPECT_FALSE(RawTrackSupport::Save(big, Wide(folder + "/missing/track.raw")));
    EXPECT_FALSE(RawTrackSupport::Save(noneValid, Wide(folder + "/new.raw")));
    EXPECT_EQ(TestFiles::ListFolder(folder), "") << "nothing is created";
}
