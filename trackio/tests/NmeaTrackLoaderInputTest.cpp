#include <cmath>
#include <random>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "gps/tests/NmeaTestLines.h"
#include "testsupport/TestPaths.h"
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
