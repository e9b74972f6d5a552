/*
 * Checks the NMEA writer on two levels: the exact text of its sentences, and what LoadTrackFile
 * reads back from a file it wrote. The helpers build points on one fixed day, save them to a
 * temporary folder and cut the text into lines and fields. Other tests pin down which points are
 * skipped or counted, which parameters a message set carries and how opening or saving fails. An
 * OpenFile has to come before each Save, as one opening serves one saving.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "gps/NmeaSentence.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestPaths.h"
#include "trackio/NmeaTrackWriter.h"

namespace {

using W = NmeaTrackWriter;

// The seconds are added as a span, so they may have a fraction or run past 59: At(9, 23, 62.9) is
// 9:24:02.9.
Time At(int hour, int minute, double second)
{
    return Time(2021, 3, 7, hour, minute, 0, 0.0) + TimeSpan::FromSeconds(second);
}

// Takes latitude first, but the position vector holds longitude in x and latitude in y.
TrackPoint Point(double lat, double lon, double ele, const Time& time)
{
    return TrackPoint(TVector3<double>(lon, lat, ele), time);
}

// The values show how each field is converted: 18.52 km/h is exactly 10 knots, while 512.9 m and
// 270.25 degrees have more digits than the sentences keep.
TrackPoint FullPoint()
{
    TrackPoint point = Point(48.5, -2.25, 512.9, At(10, 20, 30));
    point.SetGpsSpeed(18.52);
    point.SetGpsAzimuth(270.25);
    point.SetSatInView(9);
    point.SetHdop(1.2);
    point.SetPdop(2.3);
    point.SetVdop(1.9);
    point.SetPosFixType(FIX_3D);
    return point;
}

// Saves the points with the message set and returns the file's text, or "" on failure.
std::string Export(const std::vector<TrackPoint>& points, int messages = W::MSG_RMC | W::MSG_GGA,
                   std::string* path = nullptr)
{
    const std::string target = TestPaths::MakeTempDir() + "/export.nmea";
    // Handed out for tests that load the file again after looking at, or ignoring, its text.
    if (path)
        *path = target;
    TrackData track;
    track.points = points;
    W writer;
    writer.SetMessageSet(messages);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so do not
    // compile in a function that returns a string.
    EXPECT_EQ(writer.OpenFile(TestFiles::Wide(target)), W::SS_OK);
    EXPECT_EQ(writer.Save(track), W::SS_OK);
    return TestFiles::Read(target);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline removes the line feed but leaves the carriage return, so putting "\n" back restores
    // the whole line ending for the tests that check it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

// Field k of a sentence, the name being field 0.
std::string Field(const std::string& line, size_t k)
{
    // For k = 1 in "$GPRMC,102030,A" the search stops at the comma at index 6, start becomes 7 and
    // the field is "102030". The line needs at least k commas: a failed find gives npos, and npos
    // + 1 wraps to 0, the start of the line. The end is a comma or "*", so the last field comes
    // without the checksum.
    size_t start = 0;
    for (size_t i = 0; i < k; ++i)
        start = line.find(',', start) + 1;
    return line.substr(start, line.find_first_of(",*", start) - start);
}

// The sentence before its checksum.
std::string Body(const std::string& line)
{
    // Without a "*" the find gives npos and the whole line is returned, line ending included.
    return line.substr(0, line.find('*'));
}

}  // namespace

TEST(NmeaTrackWriter, SentencesOfOnePoint)
{
    // 31 sets the five lowest bits and selects all five sentences expected below.
    const std::string text = Export({FullPoint()}, 31);
    const std::vector<std::string> lines = Lines(text);
    // The sentences have a fixed order within a point. Angles become degrees and minutes with the
    // sign turned into a letter: 48.5 is 48 degrees 30 minutes, "4830.0000,N", and -2.25 is
    // "00215.0000,W". The elevation 512.9 is cut to 512, not rounded to 513.
    const char* expected[] = {
        "$GPRMC,102030,A,4830.0000,N,00215.0000,W,10.0,270.2,070321,,",
        "$GPGLL,4830.0000,N,00215.0000,W,102030,A,",
        "$GPGSA,A,3,,,,,,,,,,,,,2.3,1.2,1.9",
        "$GPGGA,102030,4830.0000,N,00215.0000,W,1,9,1.2,512,M,,,,",
        "$GPZDA,102030,07,03,2021,00,00",
    };
    // Fatal on a mismatch, since the loop uses the line index for expected too and would run past
    // its five entries.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(Body(lines[i]), expected[i]);
        EXPECT_EQ(lines[i].substr(lines[i].size() - 2), "\r\n");
        EXPECT_TRUE(NmeaSentence(lines[i]).IsValid());  // checksum
        // The two digits must be upper case, which a comparison by value would not show.
        const std::string checksum = lines[i].substr(lines[i].find('*') + 1, 2);
        EXPECT_EQ(checksum.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
}

TEST(NmeaTrackWriter, FieldTexts)
{
    // 0.5 degrees south gives 0030.0000,S, and 179.999 gives 179 degrees and 0.999 * 60 = 59.94
    // minutes. The elevation -3.7 is cut towards zero to -3, where rounding down would give -4.
    // The speed of 10 km/h is 5.3996 knots, written as 5.4.
    TrackPoint withSpeed = Point(-0.5, 179.999, -3.7, At(0, 0, 1));
    withSpeed.SetGpsSpeed(10);
    TrackPoint invalid = Point(1, 1, 1, At(0, 0, 2));
    // A filter reason other than none makes the point invalid, although its position and time are
    // good.
    invalid.SetFilterReason(3);
    const TrackPoint plain = Point(-0.5, 179.999, 0, At(0, 0, 3));
    TrackPoint noElevation = Point(-0.5, 179.999, 0, At(0, 0, 4));
    // An elevation of 0 is a value and is written as "0"; a cleared one leaves the field empty.
    // Both points have z = 0 at the start, so only the clearing tells them apart.
    noElevation.ClearElevation();
    const std::vector<std::string> lines = Lines(Export({withSpeed, invalid, plain, noElevation}));
    ASSERT_EQ(lines.size(), 6u);  // the invalid point is skipped
    EXPECT_EQ(Body(lines[0]), "$GPRMC,000001,A,0030.0000,S,17959.9400,E,5.4,,070321,,");
    EXPECT_EQ(Body(lines[1]), "$GPGGA,000001,0030.0000,S,17959.9400,E,1,,,-3,M,,,,");
    EXPECT_EQ(Body(lines[2]), "$GPRMC,000003,A,0030.0000,S,17959.9400,E,,,070321,,");
    EXPECT_EQ(Body(lines[3]), "$GPGGA,000003,0030.0000,S,17959.9400,E,1,,,0,M,,,,");
    EXPECT_EQ(Body(lines[5]), "$GPGGA,000004,0030.0000,S,17959.9400,E,1,,,,M,,,,");
}

// NMEA has no fix without a time: such points are left out and counted, never written at
// midnight of no day. Times carry hundredths where the points have them; what still shares a
// time with the point before is counted, as readers merge it.
TEST(NmeaTrackWriter, WhatTheTimesAllowIsWrittenAndCounted)
{
    const Time none;
    const Time beyond = Time::TimeSeconds(1e12);  // past the calendar's end
    const struct
    {
        const char* name;
        std::vector<Time> times;
        std::vector<const char*> written;  // the RMC times, on 7 March unless a date follows
        // A point that shares its time is still written; only the repeats count, so one second
        // given three times counts 2.
        long long withoutTime, sharingTime;
    } rows[] = {
        {"whole seconds", {At(9, 23, 56), At(9, 23, 57)}, {"092356", "092357"}, 0, 0},
        {"the nearest whole second",
         {At(9, 23, 56.995), At(9, 23, 58.004)},
         {"092357", "092358"},
         0,
         0},
        {"rounded up to midnight", {At(23, 59, 59.996)}, {"000000,080321"}, 0, 0},
        {"without time", {At(9, 23, 56), none, beyond, At(9, 23, 57)}, {"092356", "092357"}, 2, 0},
        {"hundredths",
         {At(9, 23, 56), At(9, 23, 56.25), At(9, 23, 56.5)},
         {"092356.00", "092356.25", "092356.50"},
         0,
         0},
        {"one second thrice",
         {At(9, 23, 56), At(9, 23, 56), At(9, 23, 56), At(9, 23, 57)},
         {"092356", "092356", "092356", "092357"},
         0,
         2},
        {"within a hundredth",
         {At(9, 23, 56.251), At(9, 23, 56.259), At(9, 23, 56.5)},
         {"092356.25", "092356.25", "092356.50"},
         0,
         1},
    };
    // The rows fix two ways of shortening a time. In a log of nearly whole seconds 56.995 becomes
    // 57, and 23:59:59.996 moves on to midnight with the date of the next day. Where hundredths
    // are written they are cut off: 56.259 gives 56.25, so it meets 56.251 and counts as sharing
    // its time.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrackData track;
        for (const Time& time : row.times)
            track.points.push_back(Point(48.5, 11.25, 500, time));
        const std::string path = TestPaths::MakeTempDir() + "/export.nmea";
        W writer;
        // With RMC alone each written point is one line, so the number of lines can be compared
        // with the number of points.
        writer.SetMessageSet(W::MSG_RMC);
        ASSERT_EQ(writer.OpenFile(TestFiles::Wide(path)), W::SS_OK);
        ASSERT_EQ(writer.Save(track), W::SS_OK);
        const std::vector<std::string> lines = Lines(TestFiles::Read(path));
        ASSERT_EQ(lines.size(), row.written.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Field 1 of an RMC is the time and field 9 the date. The date is added only where it
            // is not 7 March 2021, so a row without one also asserts that the day did not move.
            std::string written = Field(lines[i], 1);
            const std::string date = Field(lines[i], 9);
            if (date != "070321")
                written += "," + date;
            EXPECT_EQ(written, row.written[i]) << lines[i];
        }
        EXPECT_EQ(writer.GetCounts().written, static_cast<long long>(row.written.size()));
        EXPECT_EQ(writer.GetCounts().withoutTime, row.withoutTime);
        EXPECT_EQ(writer.GetCounts().sharingTime, row.sharingTime);
    }
}

// With no valid point that has a time there is nothing to write: the file that was there is
// kept and nothing is left beside it.
TEST(NmeaTrackWriter, NothingToWriteReplacesNothing)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/old.nmea", "old");
    TrackPoint filtered = Point(48.5, 11.25, 500, At(9, 23, 56));
    filtered.SetFilterReason(3);
    // Three ways to have nothing to write: no points, a point without a time and a point that is
    // filtered out.
    for (const std::vector<TrackPoint>& points :
         {std::vector<TrackPoint>{}, {Point(48.5, 11.25, 500, Time())}, {filtered}}) {
        TrackData track;
        track.points = points;
        EXPECT_FALSE(W::HasFixToWrite(track));
        W writer;
        // Opening succeeds even here; it is Save that reports the lack of points, and the old text
        // has to survive both calls.
        ASSERT_EQ(writer.OpenFile(TestFiles::Wide(folder + "/old.nmea")), W::SS_OK);
        EXPECT_EQ(writer.Save(track), W::SS_NO_POINTS);
        EXPECT_FALSE(writer.GetErrorText().empty());
        EXPECT_EQ(TestFiles::Read(folder + "/old.nmea"), "old");
        // The listing ends each name with ";", so a temporary file left in the folder would show
        // up as a second name.
        EXPECT_EQ(TestFiles::ListFolder(folder), "old.nmea;");
    }
}

// A 10 Hz log written and read back keeps every fix: its hundredths keep them apart.
TEST(NmeaTrackWriter, SubSecondFixesComeBackOneByOne)
{
    std::vector<TrackPoint> points;
    // The steps of 0.1 s pass the full minute at i = 10. The latitude moves by 1e-5 degrees, or
    // 0.0006 minutes, which the four decimals of the minutes still tell apart.
    for (int i = 0; i < 40; ++i)
        points.push_back(Point(48.5 + i * 1e-5, 11.25, 500, At(9, 23, 59 + i * 0.1)));
    std::string path;
    Export(points, W::MSG_RMC | W::MSG_GGA, &path);
    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    ASSERT_EQ(loaded.track->points.size(), points.size());
    // Cutting to hundredths can lose almost 0.01 s when i * 0.1 lies just below its decimal value
    // in binary, hence a tolerance slightly above one hundredth.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR((loaded.track->points[i].time - points[i].time).GetInSeconds(), 0, 0.0101);
}

TEST(NmeaTrackWriter, SecondsFractionForAllOrNone)
{
    // The format is chosen for the file, not for the point: a single time of 4.5 s gives the first
    // line ".00" as well. The comma at the end of each compared prefix makes sure that no further
    // digits follow.
    const std::vector<std::string> whole =
        Lines(Export({Point(1, 1, 0, At(1, 2, 3)), Point(1, 1, 0, At(1, 2, 4))}, W::MSG_ZDA));
    EXPECT_EQ(whole[0].substr(0, 14), "$GPZDA,010203,");
    const std::vector<std::string> half =
        Lines(Export({Point(1, 1, 0, At(1, 2, 3)), Point(1, 1, 0, At(1, 2, 4.5))}, W::MSG_ZDA));
    EXPECT_EQ(half[0].substr(0, 17), "$GPZDA,010203.00,");
    EXPECT_EQ(half[1].substr(0, 17), "$GPZDA,010204.50,");
}

TEST(NmeaTrackWriter, EmptyMessageSetWritesNothing)
{
    // Export itself expects SS_OK, so an empty message set is a successful save of an empty text,
    // unlike a track without usable points.
    EXPECT_EQ(Export({FullPoint()}, 0), "");
}

TEST(NmeaTrackWriter, ParamsSets)
{
    // The bits of a combined set are those of its sentences together: GGA 0x3D with ZDA 0x06 gives
    // 0x3F. A set is enough for a track here only if 0x01, 0x02 and 0x04 are all present. GLL and
    // GGA lack 0x02, which RMC and ZDA bring, the two sentences with a date.
    const struct
    {
        int messages;
        int params;
        bool enough;
    } rows[] = {
        {W::MSG_RMC, 0x07, true},
        {W::MSG_GLL, 0x05, false},
        {W::MSG_GGA, 0x3D, false},
        {W::MSG_GSA, 0xE0, false},
        {W::MSG_ZDA, 0x06, false},
        {W::MSG_GGA | W::MSG_ZDA, 0x3F, true},
        {W::MSG_RMC | W::MSG_GGA, 0x3F, true},
        {0, 0, false},
    };
    for (const auto& row : rows) {
        W writer;
        writer.SetMessageSet(row.messages);
        EXPECT_EQ(writer.GetParamsSet(), row.params) << row.messages;
        EXPECT_EQ(W::AreParamsOkForTrack(writer.GetParamsSet()), row.enough) << row.messages;
    }
}

TEST(NmeaTrackWriter, ExportThenLoadGivesWhatWasWritten)
{
    struct Row
    {
        const char* name;
        Time start;
        int messages;
        bool receiverValues;
    };
    const Row rows[] = {
        {"RMC and GGA", At(23, 59, 35), W::MSG_RMC | W::MSG_GGA, true},
        {"every sentence", At(23, 59, 35), 31, true},
        // The RMC date has a two-digit year; the ZDA's is whole.
        {"into 2000 by RMC dates", Time(1999, 12, 31, 23, 59, 35, 0), W::MSG_RMC | W::MSG_GGA,
         true},
        // Empty fields, and not 0 or any other value.
        {"without receiver values", At(23, 59, 35), 31, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<TrackPoint> points;
        for (int i = 0; i < 50; ++i) {
            // Position and time are replaced below, so what the two kinds of point differ in is
            // the speed, course, satellites, dilutions and fix type.
            TrackPoint point = row.receiverValues ? FullPoint() : TrackPoint();
            point.position = TVector3<double>(-2.25 + i * 1e-4, 48.5 - i * 3e-5, 500.6 + i);
            // Points 1, 4, 7 and so on have no elevation, so a reader that carried the value over
            // from the point before would be noticed.
            if (i % 3 == 1)
                point.ClearElevation();
            // Across midnight, with fractions of seconds.
            point.time = row.start + TimeSpan::FromSeconds(i * 1.25);
            // With a start at 23:59:35 the point at i = 20 lies 25 s later, exactly at midnight,
            // and the last one at 00:00:36.25.
            points.push_back(point);
        }
        std::string path;
        Export(points, row.messages, &path);
        const LoadedFile loaded = LoadTrackFile(path);
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        ASSERT_EQ(loaded.track->points.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            const TrackPoint& a = points[i];
            const TrackPoint& b = loaded.track->points[i];
            // Four decimals of a minute are steps of about 1.7e-6 degrees; rounding is off by at
            // most half of that, which stays below 1e-6.
            EXPECT_NEAR(b.position.x, a.position.x, 1e-6);
            EXPECT_NEAR(b.position.y, a.position.y, 1e-6);
            EXPECT_EQ(b.position.z, std::trunc(a.position.z));
            EXPECT_EQ(b.HasElevation(), a.HasElevation());
            // The times are multiples of 0.25 s and fit into hundredths without loss, so the
            // tolerance can be tighter than for the 10 Hz log.
            EXPECT_NEAR((b.time - a.time).GetInSeconds(), 0.0, 0.005);
            ASSERT_EQ(b.HasGpsSpeed(), a.HasGpsSpeed());
            // Speeds are written in knots with one decimal, and one such step is 0.1852 km/h.
            EXPECT_NEAR(b.GetGpsSpeed(), a.GetGpsSpeed(), 0.1 * 1.852);
            EXPECT_EQ(b.HasGpsAzimuth(), a.HasGpsAzimuth());
            EXPECT_EQ(b.GetSatInView(), a.GetSatInView());
            ASSERT_EQ(b.HasHdop(), a.HasHdop());
            EXPECT_NEAR(b.GetHdop(), a.GetHdop(), 1e-9);
            // HDOP comes back with either message set, as GGA carries it; PDOP is in GSA alone and
            // is lost when that sentence is not selected.
            EXPECT_EQ(b.HasPdop(), a.HasPdop() && (row.messages & W::MSG_GSA));
        }
    }
}

TEST(NmeaTrackWriter, RefusedTargets)
{
    W writer;
    TrackData track;
    EXPECT_EQ(writer.Save(track), W::SS_CANNOT_OPEN);  // nothing opened
    EXPECT_EQ(writer.OpenFile(L""), W::SS_CANNOT_OPEN);
    const std::string folder = TestPaths::MakeTempDir();
    // A missing folder is an error and is not created, as the empty listing at the end confirms.
    EXPECT_EQ(writer.OpenFile(TestFiles::Wide(folder + "/missing/x.nmea")), W::SS_CANNOT_OPEN);
    EXPECT_FALSE(writer.GetErrorText().empty());
    EXPECT_EQ(TestFiles::ListFolder(folder), "");
}

// A write that fails half-way (the process may not grow a file past 4 KB) is a write failure
// and ends the open file. (That the old file is kept: TrackWriters.AFailedSaveKeepsTheOldFile.)
TEST(NmeaTrackWriter, AFailedWriteEndsTheOpenFile)
{
    const std::string target = TestPaths::MakeTempDir() + "/old.nmea";
    TrackData track;
    // Even one short sentence of 30 bytes for each point would go far beyond the 4096 bytes
    // allowed below.
    track.points.assign(1000, FullPoint());

    W writer;
    ASSERT_EQ(writer.OpenFile(TestFiles::Wide(target)), W::SS_OK);
    // Declared outside the block so that the result outlives the limit, which covers the Save and
    // not the checks after it.
    W::SaveStatus status = W::SS_OK;
    {
        FileSizeLimit limit(4096);
        status = writer.Save(track);
    }

    EXPECT_EQ(status, W::SS_WRITE_FAILED);
    EXPECT_FALSE(writer.GetErrorText().empty());
    EXPECT_EQ(writer.Save(track), W::SS_CANNOT_OPEN);  // one OpenFile serves one Save
}
