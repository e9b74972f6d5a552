#include "gps/NmeaHandlers.h"

#include <cmath>

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "core/Time.h"
#include "core/TimeConv.h"
#include "external/math/TMath.h"
#include "gps/NmeaData.h"
#include "gps/NmeaSentence.h"

namespace {

const double KNOTS_TO_KMH = 1.852;

// What receivers report. A number outside its range is a broken field (garbage digits, 1e308,
// inf, nan) and counts as no value, as an empty field does.
struct Range
{
    double low, high;
};
const Range ALTITUDE_RANGE{-1e6, 1e6};  // metres
const Range GEOID_RANGE{-1000, 1000};   // metres; the geoid departs from the ellipsoid by 110 m
// km/h; civil receivers stop reporting at 1,000 knots (1,852 km/h).
const Range SPEED_RANGE{0, 4000};
const Range VARIATION_RANGE{0, 180};
const Range SATELLITES_RANGE{0, 99};
const Range FIX_QUALITY_RANGE{0, 9};
const Range FIX_MODE_RANGE{1, 3};
const Range ELEVATION_ANGLE_RANGE{-90, 90};
const Range AZIMUTH_RANGE{0, 360};
const Range SNR_RANGE{0, 99};  // dB

bool Accepts(const NmeaSentence& sentence, unsigned int minFields, unsigned int maxFields)
{
    return sentence.IsValid() && sentence.Size() >= minFields && sentence.Size() <= maxFields;
}

bool FieldIs(NmeaSentence& sentence, unsigned int index, const char* text)
{
    return sentence[index].Text() == text;
}

// The number at the start of the text times scale, when there is one and it lies in range.
bool ReadNumber(const std::string& text, const Range& range, double scale, double& value)
{
    double read = 0.0;
    if (!String::ReadLeadingDoubleA(text, read))
        return false;
    read *= scale;
    if (!(read >= range.low && read <= range.high))
        return false;
    value = read;
    return true;
}

// Stores the field's number in member and sets the flag when the field holds a value in range;
// otherwise leaves both as they were.
template <class T>
bool ReadInto(NmeaSentence& sentence, unsigned int index, const Range& range, T& member,
              unsigned int flag, NmeaData& data, double scale = 1.0)
{
    double value = 0.0;
    if (!ReadNumber(sentence[index].Text(), range, scale, value))
        return false;
    member = static_cast<T>(value);
    data.flags |= flag;
    return true;
}

// A value of a satellite in view, which has no flags: 0 when the field holds none in range.
double SatelliteValue(NmeaSentence& sentence, unsigned int index, const Range& range)
{
    double value = 0.0;
    ReadNumber(sentence[index].Text(), range, 1.0, value);
    return value;
}

// A dilution and a course by the rules that every track reader shares.
void ReadDop(NmeaSentence& sentence, unsigned int index, double& member, unsigned int flag,
             NmeaData& data)
{
    double value = 0.0;
    if (!String::ReadLeadingDoubleA(sentence[index].Text(), value) ||
        !PlausibleValues::IsDop(value))
        return;
    member = value;
    data.flags |= flag;
}

void ReadCourse(NmeaSentence& sentence, unsigned int index, NmeaData& data)
{
    double value = 0.0;
    if (String::ReadLeadingDoubleA(sentence[index].Text(), value) &&
        PlausibleValues::ToCourse(value, data.course))
        data.flags |= NmeaData::COURSE;
}

bool ReadTime(NmeaSentence& sentence, unsigned int index, NmeaData& data)
{
    const TimeSpan time = TimeConv::FromNmeaTimeStr(sentence[index].Text());
    if (!time.IsValid() || time.GetInSeconds() < 0)
        return false;
    data.time = time.GetInSeconds();
    data.flags |= NmeaData::TIME;
    return true;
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

// A position sentence whose time cannot be read has no place in the log: it stores nothing of
// its own. It is damaged (DAMAGED, true) when its time field holds text or it has a position;
// receivers without a fix write sentences with neither, which say nothing (false).
bool LeaveOutTimeless(NmeaSentence& sentence, unsigned int timeIndex, unsigned int positionIndex,
                      bool originExact, NmeaData& data)
{
    std::string time = sentence[timeIndex].Text();
    String::Trim(time);
    NmeaData position;
    ReadPosition(sentence, positionIndex, originExact, position);
    if (time.empty() && !position.Has(NmeaData::POSITION))
        return false;
    data.flags |= NmeaData::DAMAGED;
    return true;
}

}  // namespace

// 0 time, 1 status, 2-5 position, 6 speed (knots), 7 course, 8 date (ddmmyy), 9-10 variation.
bool NmeaRMC::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 11, ~0u))
        return false;
    if (!ReadTime(sentence, 0, data))
        return LeaveOutTimeless(sentence, 0, 2, false, data);
    StoreDate(TimeConv::FromNmeaDateStr(sentence[8].Text()), data);
    data.statusValid = FieldIs(sentence, 1, "A");
    data.flags |= NmeaData::STATUS_VALID;
    ReadPosition(sentence, 2, false, data);
    ReadCourse(sentence, 7, data);
    if (ReadInto(sentence, 9, VARIATION_RANGE, data.magneticVariation, NmeaData::MAGNETIC_VARIATION,
                 data) &&
        FieldIs(sentence, 10, "W"))
        data.magneticVariation = -data.magneticVariation;
    ReadInto(sentence, 6, SPEED_RANGE, data.speed, NmeaData::SPEED, data, KNOTS_TO_KMH);
    return true;
}

// 0 time, 1-4 position, 5 quality, 6 satellites, 7 HDOP, 8 altitude, 10 geoid separation.
bool NmeaGGA::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 12, ~0u))
        return false;
    if (!ReadTime(sentence, 0, data))
        return LeaveOutTimeless(sentence, 0, 1, false, data);
    ReadPosition(sentence, 1, false, data);
    ReadInto(sentence, 6, SATELLITES_RANGE, data.satellitesUsed, NmeaData::SATELLITES_USED, data);
    ReadDop(sentence, 7, data.hdop, NmeaData::HDOP, data);
    ReadInto(sentence, 8, ALTITUDE_RANGE, data.altitude, NmeaData::ALTITUDE, data);
    ReadInto(sentence, 10, GEOID_RANGE, data.geoidSeparation, NmeaData::GEOID_SEPARATION, data);
    // Quality 0 says nothing about the status another sentence may have given.
    if (ReadInto(sentence, 5, FIX_QUALITY_RANGE, data.fixQuality, NmeaData::FIX_QUALITY, data) &&
        data.fixQuality != 0) {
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
    if (!ReadTime(sentence, 4, data))
        return LeaveOutTimeless(sentence, 4, 0, false, data);
    ReadPosition(sentence, 0, false, data);
    data.statusValid = FieldIs(sentence, 5, "A");
    data.flags |= NmeaData::STATUS_VALID;
    return true;
}

// 1 fix mode, 2-13 PRNs of the satellites used, 14 PDOP, 15 HDOP, 16 VDOP; from NMEA 4.1 on,
// 17 the satellite system.
bool NmeaGSA::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 17, 18))
        return false;
    data.usedSatellites.clear();
    for (unsigned int i = 2; i <= 13; ++i) {
        const int prn = sentence[i].ToInteger();
        if (prn > 0)
            data.AddUsedSatellite(prn);
    }
    data.flags |= NmeaData::USED_SATELLITES;
    ReadInto(sentence, 1, FIX_MODE_RANGE, data.fixMode, NmeaData::FIX_MODE, data);
    ReadDop(sentence, 14, data.pdop, NmeaData::PDOP, data);
    ReadDop(sentence, 15, data.hdop, NmeaData::HDOP, data);
    ReadDop(sentence, 16, data.vdop, NmeaData::VDOP, data);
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
        satellite.elevation = SatelliteValue(sentence, 4 + 4 * k, ELEVATION_ANGLE_RANGE);
        satellite.azimuth = SatelliteValue(sentence, 5 + 4 * k, AZIMUTH_RANGE);
        satellite.snr = SatelliteValue(sentence, 6 + 4 * k, SNR_RANGE);
        if (satellite.prn > 0)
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
    ReadCourse(sentence, 0, data);
    ReadInto(sentence, size == 4 ? 3 : 6, SPEED_RANGE, data.speed, NmeaData::SPEED, data);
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
    // A date without its time would date whatever epoch came before.
    if (!ReadTime(sentence, 0, data))
        return false;
    StoreDate(Time(year, month, day, 0, 0, 0, 0.0), data);
    return true;
}

// 0 "GGK", 1 time, 2 date (mmddyy), 3-6 position, 7 quality, 8 satellites, 9 DOP,
// 10 ellipsoidal height behind a three-letter prefix ("EHT").
bool NmeaPTNL::Process(NmeaSentence& sentence, NmeaData& data)
{
    if (!Accepts(sentence, 11, ~0u) || !FieldIs(sentence, 0, "GGK"))
        return false;
    if (!ReadTime(sentence, 1, data))
        return LeaveOutTimeless(sentence, 1, 3, true, data);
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
    data.flags |= NmeaData::FIX_QUALITY | NmeaData::STATUS_VALID;
    ReadInto(sentence, 8, SATELLITES_RANGE, data.satellitesUsed, NmeaData::SATELLITES_USED, data);
    ReadDop(sentence, 9, data.pdop, NmeaData::PDOP, data);
    const std::string& height = sentence[10].Text();
    if (height.size() > 3 && ReadNumber(height.substr(3), ALTITUDE_RANGE, 1.0, data.altitude))
        data.flags |= NmeaData::ALTITUDE;
    return true;
}
