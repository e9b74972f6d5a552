/*
 * Checks how a fix status is derived from the device state and the NMEA data merged so far.
 * Helpers build sentences with just the flags they need; a stub device passes them and state
 * changes on to the quality object under test. The state comes first: unless data is flowing or
 * stale, the data is ignored. Then the fix mode decides, and without a fix the number of
 * satellites heard.
 */
#include <initializer_list>

#include <gtest/gtest.h>

#include "gps/GpsQuality.h"
#include "gps/tests/StubGpsDevice.h"

namespace {

// In each entry the first number is the PRN and the last the signal strength. A satellite counts
// as heard only if both are nonzero.
NmeaData Satellites(std::initializer_list<NmeaSatData> satellites)
{
    NmeaData data;
    data.flags = NmeaData::SATELLITES_IN_VIEW;
    for (const NmeaSatData& satellite : satellites)
        data.SetSatelliteInView(satellite);
    return data;
}

NmeaData FiveHeard()
{
    return Satellites(
        {{3, 40, 100, 30}, {7, 20, 80, 25}, {9, 60, 10, 41}, {12, 5, 300, 12}, {22, 33, 200, 18}});
}

NmeaData Gsa(int mode, int used, double pdop)
{
    NmeaData data;
    data.flags = NmeaData::FIX_MODE | NmeaData::USED_SATELLITES | NmeaData::PDOP;
    data.fixMode = mode;
    for (int prn = 1; prn <= used; ++prn)
        data.AddUsedSatellite(prn);
    data.pdop = pdop;
    return data;
}

struct QualityRow
{
    const char* name;
    GpsState state;
    // The list does not own its elements. They live as long as the table because its rows are
    // brace-initialised in place; a row copied elsewhere would not keep them alive.
    std::initializer_list<NmeaData> sentences;
    GpsFixStatus status;
};

}  // namespace

TEST(GpsQuality, StatusByStateAndData)
{
    // For a 3-D fix, either enough satellites or a low PDOP earns the good grade: 7 used pass even
    // at PDOP 9, while 5 used pass at 2.1 but not at 8.5.
    const QualityRow rows[] = {
        {"connected, data merged",
         GPS_CONNECTED,
         {FiveHeard(), Gsa(3, 8, 1)},
         GPS_FIX_NOT_RECEIVING},
        {"error", GPS_ERROR, {FiveHeard()}, GPS_FIX_NOT_RECEIVING},
        {"reported", GPS_REPORTED, {FiveHeard()}, GPS_FIX_NOT_RECEIVING},
        {"nothing yet", GPS_RECEIVING, {}, GPS_FIX_NO_SATELLITE},
        {"one heard, one silent",
         GPS_RECEIVING,
         {Satellites({{4, 1, 1, 20}, {5, 1, 1, 0}})},
         GPS_FIX_ONE_SATELLITE},
        {"two heard, one without PRN",
         GPS_RECEIVING,
         {Satellites({{4, 1, 1, 20}, {5, 1, 1, 9}, {0, 1, 1, 30}})},
         GPS_FIX_TWO_SATELLITES},
        {"five heard, no GSA", GPS_RECEIVING, {FiveHeard()}, GPS_FIX_SATELLITES_NO_FIX},
        {"stale counts too", GPS_DATA_STALE, {FiveHeard()}, GPS_FIX_SATELLITES_NO_FIX},
        {"mode 1", GPS_RECEIVING, {FiveHeard(), Gsa(1, 0, 50)}, GPS_FIX_SATELLITES_NO_FIX},
        {"mode 2", GPS_RECEIVING, {Gsa(2, 4, 9)}, GPS_FIX_2D},
        {"3-D, 7 used", GPS_RECEIVING, {Gsa(3, 7, 9)}, GPS_FIX_3D_GOOD},
        {"3-D, 5 used, PDOP 8.5", GPS_RECEIVING, {Gsa(3, 5, 8.5)}, GPS_FIX_3D},
        {"3-D, 5 used, PDOP 2.1", GPS_RECEIVING, {Gsa(3, 5, 2.1)}, GPS_FIX_3D_GOOD},
        {"unknown mode", GPS_RECEIVING, {FiveHeard(), Gsa(4, 9, 1)}, GPS_FIX_SATELLITES_NO_FIX},
    };
    for (const QualityRow& row : rows) {
        SCOPED_TRACE(row.name);
        StubGpsDevice device;
        GpsQuality quality(&device);
        // Set before the sentences, since a change of state can discard what they brought.
        device.SetState(row.state);
        for (const NmeaData& sentence : row.sentences)
            device.Decode(sentence);
        EXPECT_EQ(quality.GetGpsFixStatus(), row.status);
    }
}

TEST(GpsQuality, DisconnectForgetsTheFlags)
{
    StubGpsDevice device;
    GpsQuality quality(&device);
    device.SetState(GPS_RECEIVING);
    device.Decode(FiveHeard());
    device.Decode(Gsa(3, 8, 1));
    EXPECT_EQ(quality.GetGpsFixStatus(), GPS_FIX_3D_GOOD);

    device.SetState(GPS_DISCONNECTED);
    device.SetState(GPS_RECEIVING);
    EXPECT_EQ(quality.GetGpsFixStatus(), GPS_FIX_NO_SATELLITE);
    // The satellites stay and count again with the next sentence of any kind.
    NmeaData speed;
    speed.flags = NmeaData::SPEED;
    device.Decode(speed);
    // The speed sentence brings the satellites back but not the earlier 3-D mode, which needs a
    // new GSA.
    EXPECT_EQ(quality.GetGpsFixStatus(), GPS_FIX_SATELLITES_NO_FIX);

    device.Decode(Gsa(3, 8, 1));
    // An error forgets the flags just as a disconnect does.
    device.SetState(GPS_ERROR);
    device.SetState(GPS_DATA_STALE);
    EXPECT_EQ(quality.GetGpsFixStatus(), GPS_FIX_NO_SATELLITE);
}
