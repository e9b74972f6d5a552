#include <cmath>
#include <random>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "gps/tests/NmeaTestLines.h"
#include "testsupport/TestPaths.h"
#include "trackio/NmeaOpenEpochs.h"
#include "trackio/NmeaTrackLoader.h"
#include "trackio/OperationProgressI.h"

using NmeaTestLines::WithChecksum;

namespace {

std::string InTempFile(const std::string& content)
{
    const std::string path = TestPaths::MakeTempDir() + "/log.nmea";
    TestFiles::Write(path, content);
    return path;
}

std::string Rmc(int second, const char* status = "A", const char* date = "010520")
{
    return WithChecksum("GPRMC,1200" + std::string(second < 10 ? "0" : "") +
                        std::to_string(second) + "," + status +
                        ",4807.038,N,01131.000,E,10.0,90.0," + date + ",,");
}

std::string Gga(int second, const char* quality = "1")
{
    return WithChecksum("GPGGA,1200" + std::string(second < 10 ? "0" : "") +
                        std::to_string(second) + ",4807.038,N,01131.000,E," + quality +
                        ",07,1.2,545.4,M,46.9,M,,");
}

std::string RmcLog(int seconds)
{
    std::string text;
    for (int s = 0; s < seconds; ++s)
        text += Rmc(s);
    return text;
}

// Sentences at any time of day ("hhmmss.ss"). The RMC lies at 48.1173 N and carries no
// elevation; the GGA lies at 48.1 N with the elevation and satellites given, so that a point
// shows which sentences made it.
std::string RmcAt(const std::string& time, const std::string& date = "010520")
{
    return WithChecksum("GPRMC," + time + ",A,4807.038,N,01131.000,E,10.0,90.0," + date + ",,");
}

std::string GgaAt(const std::string& time, int elevation, int satellites,
                  const std::string& quality = "1")
{
    return WithChecksum("GPGGA," + time + ",4806.000,N,01130.000,E," + quality + "," +
                        std::to_string(satellites) + ",1.2," + std::to_string(elevation) +
                        ",M,46.9,M,,");
}

Time At(int day, int hour, int minute, double second)
{
    const Time date = day == 32 ? Time(2020, 6, 1, 0, 0, 0, 0) : Time(2020, 5, day, 0, 0, 0, 0);
    return date + TimeSpan(hour, minute, second);
}

// Answers IsCancelled with true from the given call on and counts the calls.
class CancellingProgress : public OperationProgressI
{
public:
    explicit CancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void SetPercent(double) override {}
    bool IsCancelled() const override { return ++calls >= m_cancelAt; }
    void SetStatus(int) override {}
    mutable int calls = 0;

private:
    int m_cancelAt;
};

}  // namespace

TEST(NmeaTrackLoaderInput, EpochRules)
{
    const LoadedFile rmcOnly = LoadTrackFile(InTempFile(RmcLog(5)));
    ASSERT_EQ(rmcOnly.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(rmcOnly.track->points.size(), 5u);  // the last one at the end of the file

    // RMC and GGA of one second make one point with the values of both.
    const LoadedFile pairs = LoadTrackFile(InTempFile(Rmc(0) + Gga(0) + Gga(1) + Rmc(1)));
    ASSERT_EQ(pairs.status, TrackLoaderI::LS_OK);
    ASSERT_EQ(pairs.track->points.size(), 2u);
    const TrackPoint& point = pairs.track->points[0];
    EXPECT_EQ(point.position.z, 545.4);
    EXPECT_NEAR(point.GetHdop(), 1.2, 1e-9);
    EXPECT_EQ(point.GetSatInView(), 7);
    EXPECT_NEAR(point.GetGpsSpeed(), 18.52, 1e-5);
    EXPECT_NEAR(point.GetGpsAzimuth(), 90.0, 1e-5);
    EXPECT_FALSE(point.HasPosFixType());

    // Void status only: no track.
    EXPECT_EQ(LoadTrackFile(InTempFile(Rmc(0, "V") + Rmc(1, "V"))).status,
              TrackLoaderI::LS_NO_TRACK);

    // A GSA with mode 1 in a valid epoch gives no fix type.
    const std::string gsa = WithChecksum("GPGSA,A,1,,,,,,,,,,,,,9.9,9.9,9.9");
    const LoadedFile noFix = LoadTrackFile(InTempFile(gsa + Rmc(0) + gsa + Rmc(1)));
    ASSERT_EQ(noFix.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(noFix.track->points[0].GetPosFixType(), FIX_NOT_GIVEN);
}

// Every fix of its own time becomes a point with its own values; a fix without a date sentence
// takes the date of the epoch before it. A position sentence whose time cannot be read belongs
// to no epoch: it is left out and counted as damaged, never merged.
TEST(NmeaTrackLoaderInput, EpochsOfFastReceiversAndUndatedFixes)
{
    struct Fix
    {
        Time time;
        double latitude;
        int elevation;   // 0 without
        int satellites;  // 0 without
    };
    const double rmc = 48.1173, gga = 48.1;
    std::string fourHertz;
    std::vector<Fix> fourHertzFixes;
    for (int s = 0; s < 3; ++s) {
        const std::string second = "12000" + std::to_string(s);
        fourHertz += RmcAt(second + ".00") + GgaAt(second + ".00", 500 + 10 * s, 4 + s);
        fourHertzFixes.push_back({At(1, 12, 0, s), gga, 500 + 10 * s, 4 + s});
        for (int quarter = 1; quarter < 4; ++quarter) {
            const int elevation = 500 + 10 * s + quarter;
            fourHertz += GgaAt(second + "." + std::to_string(25 * quarter), elevation, quarter);
            fourHertzFixes.push_back({At(1, 12, 0, s + 0.25 * quarter), gga, elevation, quarter});
        }
    }
    // A burst of RMC of a second, then their GGA: more epochs than stay open at once.
    std::string burst;
    std::vector<Fix> burstFixes;
    const size_t BURST = NmeaOpenEpochs::MAX_OPEN + 6;
    for (int round : {0, 1}) {
        for (size_t i = 0; i < BURST; ++i) {
            const std::string hundredths = (i < 10 ? "0" : "") + std::to_string(i);
            if (round == 0)
                burst += RmcAt("120000." + hundredths);
            else
                burst += GgaAt("120000." + hundredths, 600 + static_cast<int>(i), 9);
        }
    }
    // The epochs closed early keep what they had; their GGA come too late and are left out.
    for (size_t i = 0; i < BURST; ++i) {
        const bool early = i < BURST - NmeaOpenEpochs::MAX_OPEN;
        burstFixes.push_back({At(1, 12, 0, i / 100.0), early ? rmc : gga,
                              early ? 0 : 600 + static_cast<int>(i), early ? 0 : 9});
    }
    std::vector<Fix> burstAndADayLater = burstFixes;
    burstAndADayLater.push_back({At(1, 12, 0, 10), rmc, 0, 0});
    burstAndADayLater.push_back({At(2, 12, 0, 0.03), rmc, 0, 0});
    struct Row
    {
        const char* name;
        std::string log;
        std::vector<Fix> fixes;
        const wchar_t* summary = L"";  // a part of the load's error text
    };
    const Row rows[] = {
        // The GGA's values stay with its own time, dated backwards from the RMC.
        {"GGA before the first RMC",
         GgaAt("000000", 500, 8) + RmcAt("120000"),
         {{At(1, 0, 0, 0), gga, 500, 8}, {At(1, 12, 0, 0), rmc, 0, 0}}},
        {"GGA and RMC of a second interleaved with the next second's",
         GgaAt("120000", 500, 4) + GgaAt("120001", 501, 5) + RmcAt("120000") + RmcAt("120001"),
         {{At(1, 12, 0, 0), rmc, 500, 4}, {At(1, 12, 0, 1), rmc, 501, 5}}},
        {"two epochs within a second, interleaved",
         GgaAt("120000.00", 500, 4) + GgaAt("120000.50", 501, 5) + RmcAt("120000.00") +
             RmcAt("120000.50"),
         {{At(1, 12, 0, 0), rmc, 500, 4}, {At(1, 12, 0, 0.5), rmc, 501, 5}}},
        // The epochs keep the order of their times, across midnight too.
        {"a late sentence of the second before midnight",
         RmcAt("235959", "310520") + GgaAt("000000", 502, 6) + GgaAt("235959", 501, 5) +
             RmcAt("000000", "010620"),
         {{At(31, 23, 59, 59), gga, 501, 5}, {At(32, 0, 0, 0), rmc, 502, 6}}},
        {"the later second's first",
         GgaAt("120001", 501, 5) + GgaAt("120000", 500, 4) + RmcAt("120000") + RmcAt("120001"),
         {{At(1, 12, 0, 0), rmc, 500, 4}, {At(1, 12, 0, 1), rmc, 501, 5}}},
        {"RMC at 1 Hz, GGA at 4 Hz, the last fix a GGA", fourHertz, fourHertzFixes},
        {"a day change between a dated and an undated epoch",
         RmcAt("235959.50", "310520") + GgaAt("235959.75", 501, 5) + GgaAt("000000.00", 502, 6) +
             GgaAt("000000.25", 503, 7),
         {{At(31, 23, 59, 59.5), rmc, 0, 0},
          {At(31, 23, 59, 59.75), gga, 501, 5},
          {At(32, 0, 0, 0), gga, 502, 6},
          {At(32, 0, 0, 0.25), gga, 503, 7}}},
        // A date of a void epoch still dates the fixes after it; a void GGA is no point.
        {"void epochs",
         WithChecksum("GPRMC,115959,V,,,,,,,010520,,") + GgaAt("120000", 501, 5) +
             GgaAt("120001", 502, 0, "0") + RmcAt("120002"),
         {{At(1, 12, 0, 0), gga, 501, 5}, {At(1, 12, 0, 2), rmc, 0, 0}}},
        // 110 km away and 9999 m up: the damaged sentences move nothing, nor does the VTG
        // that follows them.
        {"position sentences without a readable time",
         RmcAt("120000") + WithChecksum("GPRMC,,A,4907.038,N,01131.000,E,99.0,10.0,010520,,") +
             WithChecksum("GPVTG,10.0,T,,M,99.0,N,183.3,K,A") +
             WithChecksum("GPGGA,12000x,4806.000,N,01130.000,E,1,09,1.2,9999,M,46.9,M,,") +
             WithChecksum("GPGLL,4907.038,N,01131.000,E,,A,A") + RmcAt("120001"),
         {{At(1, 12, 0, 0), rmc, 0, 0}, {At(1, 12, 0, 1), rmc, 0, 0}},
         L"3 position sentences were left out as damaged"},
        // A receiver without a fix writes sentences without time or position: not damage.
        {"sentences of a receiver before its first fix",
         WithChecksum("GPRMC,,V,,,,,,,,,,N") + WithChecksum("GPGGA,,,,,,0,00,99.99,,,,,,") +
             RmcAt("120000"),
         {{At(1, 12, 0, 0), rmc, 0, 0}}},
        {"times between blanks",
         RmcAt(" 120000") + GgaAt("120000 ", 500, 5) + RmcAt(" 120001 "),
         {{At(1, 12, 0, 0), gga, 500, 5}, {At(1, 12, 0, 1), rmc, 0, 0}}},
        {"a burst of more epochs than stay open", burst, burstFixes},
        // Once the log has moved on, the burst's times of day are no longer late.
        {"a burst, then its times of day a day later",
         burst + RmcAt("120010") + RmcAt("120000.03", "020520"), burstAndADayLater},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadedFile loaded = LoadTrackFile(InTempFile(row.log));
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        EXPECT_NE(loaded.errorDesc.find(row.summary), std::wstring::npos) << loaded.errorDesc;
        EXPECT_EQ(loaded.errorDesc.empty(), *row.summary == 0) << loaded.errorDesc;
        const std::vector<TrackPoint>& points = loaded.track->points;
        ASSERT_EQ(points.size(), row.fixes.size());
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            const Fix& fix = row.fixes[i];
            EXPECT_NEAR((points[i].time - fix.time).GetInSeconds(), 0.0, 1e-4);
            EXPECT_NEAR(points[i].position.y, fix.latitude, 1e-6);
            EXPECT_EQ(points[i].position.z, fix.elevation);
            EXPECT_EQ(points[i].HasSatInView() ? points[i].GetSatInView() : 0, fix.satellites);
        }
    }

    // Fixes without any date: no point, and a reason.
    const LoadedFile undated =
        LoadTrackFile(InTempFile(GgaAt("120000", 500, 5) + GgaAt("120001", 501, 5)));
    EXPECT_EQ(undated.status, TrackLoaderI::LS_NO_TRACK);
    EXPECT_NE(undated.errorDesc.find(L"no date"), std::wstring::npos);
}

// A value the log leaves empty, or gives as a number no receiver reports, is no value; every
// talker and NMEA 4.1's GSA of each satellite system count.
TEST(NmeaTrackLoaderInput, ReceiverValuesOnlyWhereTheLogGivesThem)
{
    const double NONE = -1;
    struct Row
    {
        const char* name;
        std::string log;
        double speed, azimuth, hdop, pdop, vdop;  // NONE without
        int satellites;                           // 0 without
        PositionFixType fix;
        double elevation;
    };
    const Row rows[] = {
        {"empty fields",
         WithChecksum("GPRMC,120000,A,4807.038,N,01131.000,E,,,010520,,") +
             WithChecksum("GPGGA,120000,4807.038,N,01131.000,E,1,,,,M,,M,,") +
             WithChecksum("GPGSA,A,,,,,,,,,,,,,,,,"),
         NONE, NONE, NONE, NONE, NONE, 0, FIX_NOT_GIVEN, 0},
        {"absurd numbers",
         WithChecksum("GPRMC,120000,A,4807.038,N,01131.000,E,inf,-1e308,010520,,") +
             WithChecksum("GPGGA,120000,4807.038,N,01131.000,E,1,-5,nan,1e308,M,,M,,") +
             WithChecksum("GPGSA,A,3,,,,,,,,,,,,,1e308,-1,inf"),
         NONE, NONE, NONE, NONE, NONE, 0, FIX_3D, 0},
        {"NMEA 4.1, two satellite systems",
         WithChecksum("GNRMC,120000,A,4807.038,N,01131.000,E,10.0,90.0,010520,,,A,V") +
             WithChecksum("GNGGA,120000,4807.038,N,01131.000,E,1,12,0.8,545.4,M,46.9,M,,") +
             WithChecksum("GNGSA,A,3,01,02,03,04,,,,,,,,,1.5,0.8,1.2,1") +
             WithChecksum("GNGSA,A,3,65,66,67,,,,,,,,,,1.5,0.8,1.2,2"),
         18.52, 90, 0.8, 1.5, 1.2, 12, FIX_3D, 545.4},
        // Receivers write a dilution of 0 for none; a course is a bearing in [0, 360), as the
        // GPX reader keeps it.
        {"dilutions of 0 and a course below 0",
         WithChecksum("GPRMC,120000,A,4807.038,N,01131.000,E,10.0,-10.0,010520,,") +
             WithChecksum("GPGGA,120000,4807.038,N,01131.000,E,1,07,0.0,545.4,M,46.9,M,,") +
             WithChecksum("GPGSA,A,3,04,05,,,,,,,,,,,0,0.00,0.0"),
         18.52, 350, NONE, NONE, NONE, 7, FIX_3D, 545.4},
        {"a course of a whole turn, then one beyond it",
         WithChecksum("GPRMC,120000,A,4807.038,N,01131.000,E,10.0,360.0,010520,,") +
             WithChecksum("GPVTG,360.5,T,,M,,N,,K,A"),
         18.52, 0, NONE, NONE, NONE, 0, FIX_NOT_GIVEN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadedFile loaded = LoadTrackFile(InTempFile(row.log));
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        ASSERT_EQ(loaded.track->points.size(), 1u);
        const TrackPoint& point = loaded.track->points[0];
        EXPECT_NEAR(point.HasGpsSpeed() ? point.GetGpsSpeed() : NONE, row.speed, 1e-5);
        EXPECT_NEAR(point.HasGpsAzimuth() ? point.GetGpsAzimuth() : NONE, row.azimuth, 1e-5);
        EXPECT_NEAR(point.HasHdop() ? point.GetHdop() : NONE, row.hdop, 1e-9);
        EXPECT_NEAR(point.HasPdop() ? point.GetPdop() : NONE, row.pdop, 1e-9);
        EXPECT_NEAR(point.HasVdop() ? point.GetVdop() : NONE, row.vdop, 1e-9);
        EXPECT_EQ(point.HasSatInView() ? point.GetSatInView() : 0, row.satellites);
        EXPECT_EQ(point.GetPosFixType(), row.fix);
        EXPECT_EQ(point.position.z, row.elevation);
    }
}

TEST(NmeaTrackLoaderInput, GgkOnlyLogIsDetectedAndRead)
{
    std::string text;
    for (int s = 0; s < 3; ++s)
        text += WithChecksum("PTNL,GGK,12000" + std::to_string(s) +
                             ".00,050120,4807.038,N,01131.000,E,3,09,1.9,EHT512.250,M");
    const LoadedFile loaded = LoadTrackFile(InTempFile(text));
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_NMEA);
    ASSERT_EQ(loaded.track->points.size(), 3u);
    EXPECT_EQ(loaded.track->points[0].position.z, 512.25);
}

TEST(NmeaTrackLoaderInput, HostileInputGivesNoPointOffTheTrack)
{
    std::mt19937 random(7);
    std::string junk(1 << 20, '\0');
    for (char& c : junk)  // plenty of "$", ",", "*" and line feeds among the noise
        c = "$,*\n\r0123456789GPRMCAN"[random() % 22] ^ (random() % 8 == 0 ? 0x80 : 0);
    std::string longLine = Rmc(0).substr(0, 30);
    longLine.append(10 * 1024 * 1024, '7');
    std::string truncated;
    for (int s = 0; s < 5; ++s)
        truncated += Rmc(s).substr(0, 20 + 9 * s) + "\n";
    std::string wrongChecksums;
    for (int s = 0; s < 5; ++s) {
        std::string line = Rmc(s);
        line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
        wrongChecksums += line;
    }
    std::string impossibleDates;
    for (const char* date : {"310299", "000000", "999999", "311320", "29022"})
        impossibleDates += Rmc(1, "A", date);
    struct Row
    {
        const char* name;
        std::string content;
        size_t points;  // what the good sentences among the bad ones give
    };
    const Row rows[] = {
        {"binary junk", RmcLog(1) + junk + "\n" + RmcLog(2), 2},
        {"10 MB line without line feed", longLine + "\n" + RmcLog(3), 3},
        {"10 MB line at the end", RmcLog(3) + longLine, 3},
        {"truncated sentences", truncated, 0},
        {"wrong checksums", wrongChecksums + Rmc(9), 1},
        {"impossible dates", impossibleDates, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadedFile loaded = LoadTrackFile(InTempFile(row.content));
        EXPECT_EQ(loaded.status, row.points ? TrackLoaderI::LS_OK : TrackLoaderI::LS_NO_TRACK);
        EXPECT_EQ(loaded.track ? loaded.track->points.size() : 0u, row.points);
        if (loaded.track) {
            for (const TrackPoint& point : loaded.track->points) {
                EXPECT_NEAR(point.position.y, 48.1173, 1e-9);
                EXPECT_NEAR(point.position.x, 11.5166666, 1e-6);
            }
        }
    }
}

TEST(NmeaTrackLoaderInput, CancelledAtAProgressStep)
{
    const std::string path = InTempFile(RmcLog(60) + RmcLog(60) + RmcLog(60));
    auto progress = boost::make_shared<CancellingProgress>(3);
    const LoadedFile loaded = LoadTrackFile(path, progress);
    EXPECT_EQ(loaded.status, TrackLoaderI::LS_CANCELLED);
    EXPECT_EQ(progress->calls, 3);
    EXPECT_FALSE(loaded.track);

    auto never = boost::make_shared<CancellingProgress>(1000000);
    EXPECT_EQ(LoadTrackFile(path, never).status, TrackLoaderI::LS_OK);
    EXPECT_LE(never->calls, 101);  // once per percent, not once per line
}

TEST(NmeaTrackLoaderInput, Sniff)
{
    struct Row
    {
        std::string head;
        bool nmea;
    };
    const Row rows[] = {
        {"header text\n$GPGGA,1", true},
        {"$PTNL,GGK,1", true},
        {"$GNRMC,123519,A", true},
        {"$GLGSV,3,1", true},
        {"$PTNL,PJK,1", false},
        {"<?xml version=\"1.0\"?><gpx><desc>$GLOBAL</desc>", false},
        {"$PMGNTRK,4322.061,N", false},
        {"", false},
    };
    NmeaTrackLoader loader;
    for (const Row& row : rows)
        EXPECT_EQ(loader.Sniff(row.head.data(), static_cast<int>(row.head.size())), row.nmea)
            << row.head;
    EXPECT_FALSE(loader.Sniff(nullptr, 5));
    EXPECT_EQ(loader.GetDefaultExt(), "nmea");
}
