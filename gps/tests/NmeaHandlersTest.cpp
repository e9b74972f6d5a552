/*
 * Feeds single lines to the eight sentence handlers and checks whether each is accepted, which
 * flag bits it sets and which values reach the epoch. One table covers acceptance and flags, and
 * the later tests look at the values. A line is parsed into a sentence, and the handler's Process
 * then writes into an epoch and returns its verdict. GSV data spreads over several sentences, so
 * its test keeps one handler and one epoch through all its calls.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Time.h"
#include "gps/NmeaData.h"
#include "gps/NmeaHandlers.h"
#include "gps/NmeaSentence.h"
#include "gps/tests/NmeaTestLines.h"

using NmeaTestLines::WithChecksum;

namespace {

// Adding 0.5 before the cut rounds to the nearest whole day, so a result a hair below a whole
// number does not fall to the day before.
int DayNumber(int year, int month, int day)
{
    return static_cast<int>(Time(year, month, day, 0, 0, 0, 0.0).GetAbsDays() + 0.5);
}

struct Outcome
{
    bool result;
    NmeaData data;
};

// The epoch comes in by value: a test can hand over one with values already in it, and its own
// copy stays as it was. What the handler wrote is found only in the returned outcome.
Outcome Handle(NmeaHandler& handler, const std::string& line, NmeaData data = NmeaData())
{
    NmeaSentence sentence(line);
    const bool result = handler.Process(sentence, data);
    return {result, data};
}

// Which sentences a handler takes and which flag bits it sets on an empty epoch.
struct AcceptRow
{
    const char* name;
    // Several rows share one handler object, while each row gets a new, empty epoch.
    std::shared_ptr<NmeaHandler> handler;
    std::string line;
    bool result;
    // Compared as a whole, so a bit too many fails the row just like a missing one.
    unsigned int flags;
};

}  // namespace

// A refused sentence must leave the flags at 0. An accepted one sets a bit only for a value it
// could read, so a bad number costs its own bit and not the sentence. The time is the exception in
// position sentences: if it cannot be read, or is empty beside a position, the DAMAGED mark is all
// that is stored.
TEST(NmeaHandlers, AcceptedSentencesAndTheirFlags)
{
    auto rmc = std::make_shared<NmeaRMC>();
    auto gga = std::make_shared<NmeaGGA>();
    auto gll = std::make_shared<NmeaGLL>();
    auto gsa = std::make_shared<NmeaGSA>();
    auto gsv = std::make_shared<NmeaGSV>();
    auto vtg = std::make_shared<NmeaVTG>();
    auto zda = std::make_shared<NmeaZDA>();
    auto ptnl = std::make_shared<NmeaPTNL>();
    // The date is written month, day, year here: 051910 is 19 May 2010. RMC writes day, month,
    // year, so 230394 is 23 March 1994.
    const std::string ggk =
        "PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,5,09,"
        "1.9,EHT150.790,M";
    // The flags add up from single bits: 0x1 is the date, 0x2 the time, 0x4 the position and 0x800
    // the status. The RMC row's 0x8E7 is these four plus 0xE0 for speed, course and magnetic
    // variation. With a latitude of 91.5 degrees only the position bit goes, which leaves 0x803,
    // and 31 February 1999 costs only the date, which leaves 0x802. ZDA is stricter about a month
    // 13 or the year 1949, where the time is refused too. GGK at latitude 0 and longitude 0 gets
    // no position bit.
    const AcceptRow rows[] = {
        {"RMC", rmc, NmeaTestLines::RMC, true, 0x8E7},
        // Empty fields and numbers no receiver reports are no value.
        // Before its first fix a receiver writes neither time nor position: nothing to say.
        {"RMC void", rmc, WithChecksum("GPRMC,,V,,,,,,,,,,N"), false, 0},
        {"RMC absurd numbers", rmc,
         WithChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,1e308,-361,230394,inf,W"), true,
         0x807},
        // A position sentence whose time cannot be read stores nothing of it but the mark.
        {"RMC time unreadable", rmc,
         WithChecksum("GPRMC,12a519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), true,
         NmeaData::DAMAGED},
        {"RMC time empty, position given", rmc,
         WithChecksum("GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), true,
         NmeaData::DAMAGED},
        {"RMC time between blanks", rmc, WithChecksum("GPRMC, 123519 ,V,,,,,,,230394,,"), true,
         0x803},
        {"RMC 10 fields", rmc, WithChecksum("GPRMC,1,A,2,N,3,E,4,5,230394,6"), false, 0},
        {"RMC bad checksum", rmc, "$GPRMC,123519,A,,,,,,,230394,,*00\r\n", false, 0},
        {"RMC impossible date", rmc, WithChecksum("GPRMC,123519,A,,,,,,,310299,,"), true, 0x802},
        {"RMC latitude off the earth", rmc,
         WithChecksum("GPRMC,123519,A,9130.0,N,01131.0,E,,,230394,,"), true, 0x803},
        {"GGA", gga, NmeaTestLines::GGA, true, 0x5A1E},
        {"GGA no fix", gga, WithChecksum("GPGGA,123519,,,,,0,00,,,M,,M,,"), true, 0x5002},
        {"GGA absurd numbers", gga,
         WithChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,-5,nan,1e308,M,inf,M,,"), true,
         0x1806},
        {"GGA 11 fields", gga, WithChecksum("GPGGA,1,2,N,3,E,1,5,1.0,4,M,5"), false, 0},
        {"GGA hour 24", gga, WithChecksum("GPGGA,240000,,,,,1,05,,,,,,,"), true, NmeaData::DAMAGED},
        {"GGA no time nor position", gga, WithChecksum("GPGGA,,,,,,0,00,99.99,,,,,,"), false, 0},
        {"GLL", gll, WithChecksum("GPGLL,4916.45,N,12311.12,W,225444,A,A"), true, 0x806},
        {"GLL time empty, position given", gll, WithChecksum("GPGLL,4916.45,N,12311.12,W,,A,A"),
         true, NmeaData::DAMAGED},
        {"GLL 5 fields", gll, WithChecksum("GPGLL,4916.45,N,12311.12,W"), false, 0},
        {"GLL 8 fields", gll, WithChecksum("GPGLL,1,N,2,W,225444,A,A,X"), false, 0},
        {"GSA", gsa, WithChecksum("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), true, 0x12700},
        {"GSA of NMEA 4.1", gsa, WithChecksum("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1,1"),
         true, 0x12700},
        {"GSA 19 fields", gsa, WithChecksum("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1,1,X"),
         false, 0},
        {"GSA empty", gsa, WithChecksum("GPGSA,A,1,,,,,,,,,,,,,,,"), true, 0x12000},
        {"GSA absurd numbers", gsa, WithChecksum("GPGSA,A,7,04,,,,,,,,,,,,-1,1e308,nan"), true,
         0x10000},
        {"GSV last of one", gsv, WithChecksum("GPGSV,1,1,01,07,79,048,42"), true, 0x8000},
        {"GSV first of two", gsv, WithChecksum("GPGSV,2,1,05,07,79,048,42"), false, 0},
        {"GSV 6 fields", gsv, WithChecksum("GPGSV,1,1,01,07,79"), false, 0},
        {"VTG", vtg, WithChecksum("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"), true, 0xA0},
        {"VTG old form", vtg, WithChecksum("GPVTG,054.7,034.4,005.5,010.2"), true, 0xA0},
        {"VTG 5 fields", vtg, WithChecksum("GPVTG,054.7,T,034.4,M,005.5"), false, 0},
        {"VTG empty", vtg, WithChecksum("GPVTG,,T,,M,,N,,K,N"), true, 0},
        {"VTG absurd numbers", vtg, WithChecksum("GPVTG,-1e308,T,,M,,N,inf,K,A"), true, 0},
        {"ZDA", zda, WithChecksum("GPZDA,201530.00,04,07,2002,00,00"), true, 0x3},
        {"ZDA time unreadable", zda, WithChecksum("GPZDA,2015x0.00,04,07,2002,00,00"), false, 0},
        {"ZDA month 13", zda, WithChecksum("GPZDA,201530.00,04,13,2002,00,00"), false, 0},
        {"ZDA 31 February", zda, WithChecksum("GPZDA,201530.00,31,02,2002,00,00"), true, 0x2},
        {"ZDA year 1949", zda, WithChecksum("GPZDA,201530.00,04,07,1949,00,00"), false, 0},
        {"GGK", ptnl, WithChecksum(ggk), true, 0x590F},
        {"GGK time empty", ptnl,
         WithChecksum("PTNL,GGK,,051910,5000.97323841,N,00827.62010742,E,5,09,1.9,EHT150.790,M"),
         true, NmeaData::DAMAGED},
        {"GGK not GGK", ptnl, WithChecksum("PTNL,PJK,102939.00,051910,1,N,1,E,5,09,1.9,EHT1,M"),
         false, 0},
        {"GGK at the origin", ptnl, WithChecksum("PTNL,GGK,102939.00,051910,0,N,0,E,1,5,1,,M"),
         true, 0x5903},
        {"GGK absurd numbers", ptnl,
         WithChecksum("PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,5,-9,1e308,EHTnan,M"), true,
         0x1807},
    };
    for (const AcceptRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The result and the flags are checked separately because they can differ: the empty VTG
        // is accepted although it sets no bit.
        const Outcome outcome = Handle(*row.handler, row.line);
        EXPECT_EQ(outcome.result, row.result);
        EXPECT_EQ(outcome.data.flags, row.flags) << std::hex << outcome.data.flags;
    }
}

TEST(NmeaHandlers, RmcValues)
{
    // Time is kept as seconds of the day, here 45319 for 12:35:19. Speed arrives in knots and is
    // stored in km/h, so 22.4 becomes 41.4848. A variation marked W turns negative.
    NmeaRMC rmc;
    const NmeaData data = Handle(rmc, NmeaTestLines::RMC).data;
    EXPECT_EQ(data.time, 12 * 3600 + 35 * 60 + 19);
    EXPECT_EQ(data.date, DayNumber(1994, 3, 23));  // years 80-99 are the last century's
    EXPECT_TRUE(data.statusValid);
    EXPECT_NEAR(data.latitude, 48.1173, 1e-12);
    EXPECT_NEAR(data.longitude, 11.516666666666667, 1e-12);
    EXPECT_DOUBLE_EQ(data.speed, 22.4 * 1.852);
    EXPECT_EQ(data.course, 84.4);
    EXPECT_EQ(data.magneticVariation, -3.1);

    // The letters S and W make the coordinates negative. The 10 knots become 18.52 km/h, and the
    // empty fields after them do not stop the sentence, since all 11 fields are there.
    const NmeaData south =
        Handle(rmc, WithChecksum("GPRMC,000000,A,4807.0,S,01131.0,W,10,,,,")).data;
    EXPECT_LT(south.latitude, 0);
    EXPECT_LT(south.longitude, 0);
    EXPECT_DOUBLE_EQ(south.speed, 18.52);
}

TEST(NmeaHandlers, RmcWithoutChecksumReadsItsLastFieldsClean)
{
    // With no "*" to end it, the last field runs up to the CR. If the CR stayed in the field, "W"
    // and the status "A" would no longer match their letters and the sign or the validity would be
    // lost.
    NmeaRMC rmc;
    const NmeaData data =
        Handle(rmc, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n").data;
    EXPECT_EQ(data.magneticVariation, -3.1);
    NmeaGLL gll;
    EXPECT_TRUE(Handle(gll, "$GPGLL,4916.45,N,12311.12,W,225444,A\r\n").data.statusValid);
}

TEST(NmeaHandlers, GgaValues)
{
    NmeaGGA gga;
    const NmeaData data = Handle(gga, NmeaTestLines::GGA).data;
    EXPECT_EQ(data.satellitesUsed, 8);
    EXPECT_EQ(data.hdop, 0.9);
    EXPECT_EQ(data.fixQuality, 1);
    EXPECT_EQ(data.altitude, 545.4);
    EXPECT_EQ(data.geoidSeparation, 46.9);
    EXPECT_TRUE(data.statusValid);

    // Quality 0 leaves a status another sentence gave untouched.
    NmeaData valid;
    // The sentence has quality 0, so it must not set the status to false for a position that
    // another sentence already declared valid.
    valid.statusValid = true;
    EXPECT_TRUE(
        Handle(gga, WithChecksum("GPGGA,123519,,,,,0,00,,,M,,M,,"), valid).data.statusValid);
}

TEST(NmeaHandlers, GsaUsedSatellites)
{
    NmeaGSA gsa;
    NmeaData before;
    // Satellite 30 is missing from the result because GSA replaces the used set and does not add
    // to it. The empty slots between the numbers are skipped.
    before.AddUsedSatellite(30);
    const NmeaData data =
        Handle(gsa, WithChecksum("GPGSA,A,2,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), before).data;
    EXPECT_EQ(data.usedSatellites, (std::vector<int>{4, 5, 9, 12, 24}));
    EXPECT_EQ(data.fixMode, 2);
    EXPECT_EQ(data.pdop, 2.5);
    EXPECT_EQ(data.hdop, 1.3);
    EXPECT_EQ(data.vdop, 2.1);
}

TEST(NmeaHandlers, GsvCycle)
{
    // The first message brings four satellites, the second two besides PRN 0, and the third one,
    // which makes seven. The flag is set with the last message only, so a half-filled list is
    // never announced. The total of 09 in the sentences is not what the list is measured by.
    NmeaGSV gsv;
    NmeaData data;
    NmeaSentence first(
        WithChecksum("GPGSV,3,1,09,01,10,100,30,02,20,200,31,03,30,300,32,04,"
                     "40,40,33"));
    NmeaSentence second(WithChecksum("GPGSV,3,2,09,05,50,50,34,00,1,1,1,06,60,60,35"));
    NmeaSentence third(WithChecksum("GPGSV,3,3,09,07,70,70,36"));
    EXPECT_FALSE(gsv.Process(first, data));
    EXPECT_FALSE(gsv.Process(second, data));
    EXPECT_EQ(data.flags, 0u);
    EXPECT_TRUE(gsv.Process(third, data));
    EXPECT_EQ(data.flags, NmeaData::SATELLITES_IN_VIEW);
    ASSERT_EQ(data.satellitesInView.size(), 7u);  // PRN 0 skipped
    EXPECT_EQ(data.satellitesInView[6].snr, 36.0);

    // A cycle whose first message is missing adds to the previous list.
    EXPECT_FALSE(gsv.Process(second, data));
    NmeaSentence other(WithChecksum("GPGSV,3,3,09,08,70,70,36"));
    EXPECT_TRUE(gsv.Process(other, data));
    EXPECT_EQ(data.satellitesInView.size(), 8u);
    // A new first message starts the list again.
    EXPECT_FALSE(gsv.Process(first, data));
    EXPECT_EQ(data.satellitesInView.size(), 4u);

    // Values no receiver reports read as 0, as empty ones do.
    NmeaSentence absurd(WithChecksum("GPGSV,1,1,02,09,nan,1e308,-3,10,,,"));
    EXPECT_TRUE(gsv.Process(absurd, data));
    ASSERT_EQ(data.satellitesInView.size(), 2u);
    for (const NmeaSatData& satellite : data.satellitesInView) {
        EXPECT_EQ(satellite.elevation, 0.0);
        EXPECT_EQ(satellite.azimuth, 0.0);
        EXPECT_EQ(satellite.snr, 0.0);
    }
}

TEST(NmeaHandlers, VtgAndZdaValues)
{
    NmeaVTG vtg;
    // The speed in km/h is field 6 when each number has its unit letter after it, and field 3 in
    // the old form without letters. The two rows use different speeds so that they cannot be mixed
    // up.
    EXPECT_EQ(Handle(vtg, WithChecksum("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")).data.speed, 10.2);
    EXPECT_EQ(Handle(vtg, WithChecksum("GPVTG,054.7,034.4,005.5,010.3")).data.speed, 10.3);
    NmeaZDA zda;
    // The date is split into day, month and a full four-digit year, so 04,07,2002 is 4 July. The
    // half second must survive in the time.
    const NmeaData data = Handle(zda, WithChecksum("GPZDA,201530.50,04,07,2002,00,00")).data;
    EXPECT_EQ(data.date, DayNumber(2002, 7, 4));
    EXPECT_EQ(data.time, 20 * 3600 + 15 * 60 + 30.5);
}

TEST(NmeaHandlers, GgkValues)
{
    NmeaPTNL ptnl;
    const std::string body =
        "PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,%d,09,"
        "1.9,EHT150.790,M";
    // The quality goes in before the checksum is computed, because the checksum covers the
    // finished text.
    auto withQuality = [&](int quality) {
        std::string line = body;
        line.replace(line.find("%d"), 2, std::to_string(quality));
        return Handle(ptnl, WithChecksum(line)).data;
    };
    const NmeaData fixed = withQuality(3);
    EXPECT_EQ(fixed.date, DayNumber(2010, 5, 19));
    EXPECT_EQ(fixed.time, 10 * 3600 + 29 * 60 + 39);
    // Latitude 5000.97323841 is 50 degrees and 0.97323841 minutes. The height on the next line is
    // read from "EHT150.790", so the letters in front must be dropped first; a plain number
    // conversion would give 0.
    EXPECT_NEAR(fixed.latitude, 50 + 0.97323841 / 60, 1e-12);
    EXPECT_EQ(fixed.altitude, 150.790);
    EXPECT_EQ(fixed.satellitesUsed, 9);
    EXPECT_EQ(fixed.pdop, 1.9);
    EXPECT_EQ(fixed.fixQuality, 3);
    EXPECT_TRUE(fixed.statusValid);
    // Quality 0 is no fix: the status says so, and the epoch cannot become a point.
    const NmeaData noFix = withQuality(0);
    EXPECT_TRUE(noFix.Has(NmeaData::STATUS_VALID));
    EXPECT_FALSE(noFix.statusValid);
    // The stored quality is 1 although the sentence said 0, so code that wants to know about a
    // missing fix has to look at statusValid.
    EXPECT_EQ(noFix.fixQuality, 1);
}

TEST(NmeaHandlers, Identity)
{
    // A standard handler is known by its type, and a proprietary one by its manufacturer with the
    // type left empty.
    NmeaRMC rmc;
    NmeaPTNL ptnl;
    EXPECT_EQ(rmc.GetType(), "RMC");
    EXPECT_EQ(rmc.GetTalkerID(), "GP");
    EXPECT_EQ(rmc.GetManufacturerID(), "");
    EXPECT_FALSE(rmc.IsProprietary());
    EXPECT_EQ(ptnl.GetManufacturerID(), "TNL");
    EXPECT_EQ(ptnl.GetType(), "");
    EXPECT_TRUE(ptnl.IsProprietary());
}
