#include "gps/NmeaHandlers.h"

#include <cmath>

#include "core/GeoPosition.h"
#include "core/Time.h"
#include "core/TimeConv.h"
#include "external/math/TMath.h"
#include "gps/NmeaData.h"
#include "gps/NmeaSentence.h"

namespace {

const double KNOTS_TO_KMH = 1.852;

bool Accepts(const NmeaSentence& sentence, unsigned int minFields, unsigned int maxFields)
{
    return sentence.IsValid() && sentence.Size() >= minFields && sentence.Size() <= maxFields;
}

bool FieldIs(NmeaSentence& sentence, unsigned int index, const char* text)
{
    return sentence[index].Text() == text;
}

void ReadTime(NmeaSentence& sentence, unsigned int index, NmeaData& data)
{
    const TimeSpan time = TimeConv::FromNmeaTimeStr(sentence[index].Text());
    if (!time.IsValid() || time.GetInSeconds() < 0)
        return;
    data.time = time.GetInSeconds();
    data.flags |= NmeaData::TIME;
}

void StoreDate(const Time& date, NmeaData& data)
{
    if (date.IsNull())
        return;
    data.date = static_cast<int>(date.GetAbsDays() + 0.5);
    data.flags |= NmeaData::DATE;
}

// Latitude and its hemisphere at index, longitude and its hemisphere at index + 2. A field
// without a number is no position (not one at 0), nor is the origin, as receivers without a
// fix report it.
void ReadPosition(NmeaSentence& sentence, unsigned int index, bool originExact, NmeaData& data)
{
    double latitude = 0.0, longitude = 0.0;
    if (!NmeaField::ReadCoord(sentence[index].Text(), latitude) ||
        !NmeaField::ReadCoord(sentence[index + 2].Text(), longitude))
        return;
    if (FieldIs(sentence, index + 1, "S"))
        latitude = -latitude;
    if (FieldIs(sentence, index + 3, "W"))
        longitude = -longitude;
    const double tolerance = originExact ? 0.0 : TMath<double>::ZERO_TOLERANCE;
    if (std::fabs(latitude) <= tolerance && std::fabs(longitude) <= tolerance)
        return;
    if (!IsOnEarth(latitude, longitude))
        return;
    data.latitude = latitude;
    data.longitude = longitude;
    data.flags |= NmeaData::POSITION;
}

}  // namespace

// 0 time, 1 status, 2-5 position, 6 speed (knots), 7 course, 8 date (ddmmyy), 9-10 variation.
bool NmeaRMC::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 11, ~0u))
        return false;
    ReadTime(sentence, 0, data);
    StoreDate(TimeConv::FromNmeaDateStr(sentence[8].Text()), data);
    data.statusValid = FieldIs(sentence, 1, "A");
    ReadPosition(sentence, 2, false, data);
    data.course = sentence[7].ToDouble();
    data.magneticVariation = sentence[9].ToDouble();
    if (FieldIs(sentence, 10, "W"))
        data.magneticVariation = -data.magneticVariation;
    data.speed = sentence[6].ToDouble() * KNOTS_TO_KMH;
    data.flags |=
        NmeaData::STATUS_VALID | NmeaData::COURSE | NmeaData::MAGNETIC_VARIATION | NmeaData::SPEED;
    return true;
}

// 0 time, 1-4 position, 5 quality, 6 satellites, 7 HDOP, 8 altitude, 10 geoid separation.
bool NmeaGGA::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 12, ~0u))
        return false;
    ReadTime(sentence, 0, data);
    ReadPosition(sentence, 1, false, data);
    data.satellitesUsed = sentence[6].ToInteger();
    data.hdop = sentence[7].ToDouble();
    data.fixQuality = sentence[5].ToInteger();
    data.altitude = sentence[8].ToDouble();
    data.geoidSeparation = sentence[10].ToDouble();
    data.flags |= NmeaData::FIX_QUALITY | NmeaData::GEOID_SEPARATION | NmeaData::ALTITUDE |
                  NmeaData::SATELLITES_USED | NmeaData::HDOP;
    // Quality 0 says nothing about the status another sentence may have given.
    if (data.fixQuality != 0) {
        data.statusValid = true;
        data.flags |= NmeaData::STATUS_VALID;
    }
    return true;
}

// 0-3 position, 4 time, 5 status.
bool NmeaGLL::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 6, 7))
        return false;
    ReadPosition(sentence, 0, false, data);
    ReadTime(sentence, 4, data);
    data.statusValid = FieldIs(sentence, 5, "A");
    data.flags |= NmeaData::STATUS_VALID;
    return true;
}

// 1 fix mode, 2-13 PRNs of the satellites used, 14 PDOP, 15 HDOP, 16 VDOP.
bool NmeaGSA::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 17, 17))
        return false;
    data.hdop = sentence[15].ToDouble();
    data.usedSatellites.clear();
    for (unsigned int i = 2; i <= 13; ++i) {
        const int prn = sentence[i].ToInteger();
        if (prn != 0)
            data.AddUsedSatellite(prn);
    }
    data.fixMode = sentence[1].ToInteger();
    data.pdop = sentence[14].ToDouble();
    data.vdop = sentence[16].ToDouble();
    data.flags |= NmeaData::HDOP | NmeaData::USED_SATELLITES | NmeaData::FIX_MODE | NmeaData::VDOP |
                  NmeaData::PDOP;
    return true;
}

// 0 number of messages, 1 message number, then per satellite: PRN, elevation, azimuth, SNR.
bool NmeaGSV::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 7, 19))
        return false;
    const int messages = sentence[0].ToInteger();
    const int message = sentence[1].ToInteger();
    if (message == 1)
        data.satellitesInView.clear();
    const unsigned int satellites = (sentence.Size() - 3) / 4;
    for (unsigned int k = 0; k < satellites; ++k) {
        NmeaSatData satellite;
        satellite.prn = sentence[3 + 4 * k].ToInteger();
        satellite.elevation = sentence[4 + 4 * k].ToDouble();
        satellite.azimuth = sentence[5 + 4 * k].ToDouble();
        satellite.snr = sentence[6 + 4 * k].ToDouble();
        if (satellite.prn != 0)
            data.SetSatelliteInView(satellite);
    }
    if (message != messages)
        return false;
    data.flags |= NmeaData::SATELLITES_IN_VIEW;
    return true;
}

// 0 course; speed in km/h at 3 (old four-field form) or 6.
bool NmeaVTG::Process(NmeaSentence& sentence, NmeaData& data)
{
    const unsigned int size = sentence.Size();
    if (!sentence.IsValid() || (size != 4 && size != 8 && size != 9))
        return false;
    data.course = sentence[0].ToDouble();
    data.speed = sentence[size == 4 ? 3 : 6].ToDouble();
    data.flags |= NmeaData::COURSE | NmeaData::SPEED;
    return true;
}

// 0 time, 1 day, 2 month, 3 year (four digits).
bool NmeaZDA::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 6, 6))
        return false;
    const int day = sentence[1].ToInteger();
    const int month = sentence[2].ToInteger();
    const int year = sentence[3].ToInteger();
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1950 || year > 3000)
        return false;
    ReadTime(sentence, 0, data);
    StoreDate(Time(year, month, day, 0, 0, 0, 0.0), data);
    return true;
}

// 0 "GGK", 1 time, 2 date (mmddyy), 3-6 position, 7 quality, 8 satellites, 9 DOP,
// 10 ellipsoidal height behind a three-letter prefix ("EHT").
bool NmeaPTNL::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 11, ~0u) || !FieldIs(sentence, 0, "GGK"))
        return false;
    ReadTime(sentence, 1, data);
    std::string date = sentence[2].Text();
    if (date.size() > 5) {
        std::swap(date[0], date[2]);
        std::swap(date[1], date[3]);
        StoreDate(TimeConv::FromNmeaDateStr(date), data);
    }
    ReadPosition(sentence, 3, true, data);
    const int quality = sentence[7].ToInteger();
    data.fixQuality = quality != 0 ? 3 : 1;
    // Quality 0 is "no fix": such an epoch must not become a point.
    data.statusValid = quality != 0;
    data.satellitesUsed = sentence[8].ToInteger();
    data.pdop = sentence[9].ToDouble();
    const std::string& height = sentence[10].Text();
    if (height.size() > 3) {
        data.altitude = NmeaField(height.substr(3)).ToDouble();
        data.flags |= NmeaData::ALTITUDE;
    }
    data.flags |=
        NmeaData::FIX_QUALITY | NmeaData::STATUS_VALID | NmeaData::SATELLITES_USED | NmeaData::PDOP;
    return true;
}
