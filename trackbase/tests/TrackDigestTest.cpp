/*
 * Checks the digest of a track: each point becomes one text line, and the SHA-256 of all lines in
 * order is the result. Points go in one by one through Add, and Hex can be read at any time
 * without ending the run. The expected values come from hashing the same text in one piece, plus
 * fixed digests that would also catch a change in the hash itself. The remaining tests settle
 * which changes to a point alter the digest and which don't.
 */
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/String.h"
#include "core/TnvHash.h"
#include "trackbase/TrackDigest.h"
#include "trackbase/TrackPoint.h"

namespace {

// Latitude comes first here, as in the digest line, but goes into y; x holds the longitude.
TrackPoint Point(double lat, double lon, double elevation, const Time& time)
{
    return TrackPoint(TVector3<double>(lon, lat, elevation), time);
}

TrackPoint WithoutElevation(TrackPoint point)
{
    point.ClearElevation();
    return point;
}

std::string DigestOf(const std::vector<TrackPoint>& points)
{
    TrackDigest digest;
    for (const TrackPoint& point : points)
        digest.Add(point);
    return digest.Hex();
}

// A point and the exact text it is hashed as, including the newline at the end.
struct LineCase
{
    TrackPoint point;
    const char* line;
};

}  // namespace

TEST(TrackDigest, NoPointsIsTheDigestOfNothing)
{
    EXPECT_EQ(TrackDigest().Hex(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Other tools recompute the digest from these lines, so their text is the contract.
TEST(TrackDigest, EachPointIsOneFixedLine)
{
    // Degrees have seven decimals and elevation two, rounded: -33.86881234 becomes -33.8688123.
    // Time is in milliseconds since 1970 and negative before it, so one second earlier gives
    // -1000. A missing time or elevation is a dash, which keeps an elevation of 0 ("0.00") apart
    // from none.
    const LineCase cases[] = {
        {Point(48.1234567, 11.5, 512.25, Time(2024, 5, 1, 10, 0, 0, 250)),
         "48.1234567 11.5000000 512.25 1714557600250\n"},
        {Point(-33.86881234, -151.20929876, -12.5, Time(1970, 1, 1, 0, 0, 1, 0)),
         "-33.8688123 -151.2092988 -12.50 1000\n"},
        {Point(0.5, 1.5, 0, Time()), "0.5000000 1.5000000 0.00 -\n"},
        {Point(10, 20, 30, Time(1969, 12, 31, 23, 59, 59, 0)),
         "10.0000000 20.0000000 30.00 -1000\n"},
        {WithoutElevation(Point(0.5, 1.5, 0, Time())), "0.5000000 1.5000000 - -\n"},
    };
    std::string all;
    TrackDigest digest;
    for (const LineCase& row : cases) {
        // Each line is checked alone first, so a wrong format is reported with its row; the joined
        // text below then checks the order and that nothing is put between lines.
        EXPECT_EQ(DigestOf({row.point}), TnvHash::Sha256(row.line)) << row.line;
        all += row.line;
        digest.Add(row.point);
    }
    EXPECT_EQ(digest.Hex(), TnvHash::Sha256(all));
    EXPECT_EQ(DigestOf({cases[0].point}),
              "6e1fd1abff0ace5f8fda489bf2a014c6c6a561bfa93d65bddc58e674779847f6");
}

// Hashed as they come: thousands of lines, a digest asked for in between, and the same result
// as the whole text hashed at once.
TEST(TrackDigest, ManyPointsAsOneText)
{
    TrackDigest digest;
    std::string all;
    std::string halfway;
    for (int i = 0; i < 5000; ++i) {
        const TrackPoint point = Point(48 + i * 1e-5, 11 - i * 1e-5, i, Time());
        digest.Add(point);
        all += String::FtoaA(point.position.y, 7) + " " + String::FtoaA(point.position.x, 7) + " " +
               String::FtoaA(point.position.z, 2) + " -\n";
        if (i == 2499) {
            // Reading the digest must leave the running hash usable, as the other 2500 points are
            // added after it.
            halfway = digest.Hex();
            EXPECT_EQ(halfway, TnvHash::Sha256(all));
        }
    }
    // Makes sure the text is longer than 131072 bytes, so the test can't quietly shrink to a short
    // input.
    EXPECT_GT(all.size(), size_t(1) << 17);
    EXPECT_EQ(digest.Hex(), TnvHash::Sha256(all));
}

TEST(TrackDigest, SeesWhatTheLinesHoldAndNothingElse)
{
    const Time start(2024, 5, 1, 10, 0, 0, 0);
    const TrackPoint a = Point(48.1, 11.5, 500, start);
    const TrackPoint b = Point(48.2, 11.6, 510, start + TimeSpan(0, 0, 1));
    const std::string base = DigestOf({a, b});

    // Filter reason and receiver values are not part of the line.
    TrackPoint filtered = b;
    filtered.SetFilterReason(3);
    filtered.SetHdop(2.5);
    EXPECT_EQ(DigestOf({a, filtered}), base);
    TrackPoint belowPrecision = b;
    // Each change is less than half a unit of the last digit written: 48.20000004 still prints as
    // 48.2000000, 510.004 as 510.00, and 0.4 ms doesn't reach the next millisecond.
    belowPrecision.position.y += 4e-8;
    belowPrecision.position.z += 0.004;
    belowPrecision.time += TimeSpan::FromSeconds(0.0004);
    EXPECT_EQ(DigestOf({a, belowPrecision}), base);

    EXPECT_NE(DigestOf({b, a}), base);
    EXPECT_NE(DigestOf({a}), base);
    TrackPoint moved = b;
    // From here on each change is one unit of the last digit written, the smallest that must show.
    moved.position.x += 1e-7;
    EXPECT_NE(DigestOf({a, moved}), base);
    TrackPoint higher = b;
    higher.position.z += 0.01;
    EXPECT_NE(DigestOf({a, higher}), base);
    TrackPoint later = b;
    later.time += TimeSpan::FromSeconds(0.001);
    EXPECT_NE(DigestOf({a, later}), base);
    TrackPoint timeless = b;
    timeless.time.SetNull();
    EXPECT_NE(DigestOf({a, timeless}), base);
}

// The program runs in the user's locale; a decimal comma there must not change the lines.
TEST(TrackDigest, ALocaleWithADecimalCommaChangesNothing)
{
    const TrackPoint point = Point(48.5, 11.25, 7.5, Time(2024, 5, 1, 10, 0, 0, 0));
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string digest = DigestOf({point});
    // The locale is restored before the check, so the tests that follow run in the old one
    // whatever the result.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(digest, TnvHash::Sha256("48.5000000 11.2500000 7.50 1714557600000\n"));
}
