/*
 * Parses single log lines into a GpsPoint. Both readers work alike: find the sentence, check the
 * checksum, split the text up to "*" into Fields, test the fields they depend on, then convert
 * position, altitude and time. They differ in field order and in strictness, as ReadPmgntrk keeps
 * points without a fix and ReadGprmc rejects them. The point may already be partly changed when a
 * reader returns false, so callers should use it only after true.
 */
#include "gpsdata/NmeaLogLine.h"

#include <array>
#include <cstring>

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "gps/NmeaField.h"
#include "gps/NmeaSentenceSearch.h"
#include "gpsdata/TrackReadRules.h"

namespace NmeaLogLine {

namespace {

const char PMGNTRK[] = "$PMGNTRK,";
const size_t RMC_ADDRESS_LENGTH = 7;  // "$GPRMC,", "$GNRMC," ...
const double METRES_PER_FOOT = 0.3048;

// The fields between the comma after the sentence name and the end; at most 16 are kept.
class Fields
{
public:
    static const size_t MAX = 16;

    // Neighbouring commas give an empty field, so positions stay fixed: "a,,b" becomes "a", "" and
    // "b". An empty range gives one empty field.
    Fields(const std::string& line, size_t begin, size_t end)
    {
        while (m_count < MAX) {
            const size_t comma = line.find(',', begin);
            // A comma beyond the end, such as one after "*", does not count.
            const size_t stop = (comma == std::string::npos || comma > end) ? end : comma;
            m_texts[m_count++] = line.substr(begin, stop - begin);
            if (stop == end)
                break;
            begin = stop + 1;
        }
    }
    size_t Count() const { return m_count; }
    // The index is not checked against Count; fields that were not filled are empty strings, so it
    // need only be below MAX.
    const std::string& operator[](size_t index) const { return m_texts[index]; }
    // 0 for an empty field, which matches none of the letters the callers compare with.
    char First(size_t index) const { return m_texts[index].empty() ? 0 : m_texts[index][0]; }

private:
    std::array<std::string, MAX> m_texts;
    size_t m_count = 0;
};

// A date (ddmmyy) and a time of day (hhmmss.ss); the null time without a date.
Time TimeOf(const std::string& date, const std::string& timeOfDay)
{
    const Time day = TimeConv::FromNmeaDateStr(date);
    if (day.IsNull())
        return day;
    const TimeSpan time = TimeConv::FromNmeaTimeStr(timeOfDay);
    return time.IsValid() ? day + time : day;
}

// Latitude and longitude from their ddmm.mmmm texts and hemispheres; false when a text holds
// no number or the position is no place on the earth.
bool ReadPosition(const Fields& fields, size_t latitude, GpsPoint& point)
{
    // The argument latitude is the index of the first of four fields in a row: latitude, its
    // hemisphere, longitude, its hemisphere. They start at 0 in a "$PMGNTRK" line and at 2 in an
    // RMC line.
    double north = 0, east = 0;
    if (!NmeaField::ReadCoord(fields[latitude], north) ||
        !NmeaField::ReadCoord(fields[latitude + 2], east))
        return false;
    // A hemisphere other than "S" or "W", even an empty one, leaves the number positive.
    point.latitude = fields.First(latitude + 1) == 'S' ? -north : north;
    point.longitude = fields.First(latitude + 3) == 'W' ? -east : east;
    return IsOnEarth(point.latitude, point.longitude);
}

// Field 4 in the unit of field 5; an empty field, one that begins with no number or one no
// receiver reports is no altitude.
void ReadAltitude(const Fields& fields, GpsPoint& point)
{
    double altitude = 0;
    const bool read = String::ReadLeadingDoubleA(fields[4], altitude);
    // Converted before the plausibility test, which takes metres: 1000 with "F" is tested as
    // 304.8. Other units are taken as metres.
    if (fields.First(5) == 'F')
        altitude *= METRES_PER_FOOT;
    if (read && PlausibleValues::IsElevation(altitude)) {
        point.altitude = altitude;
        // Set explicitly because a caller may reuse the point, and the line before may have
        // cleared its altitude.
        point.hasAltitude = true;
    } else {
        point.ClearAltitude();
    }
}

bool IsZero(const GpsPoint& point)
{
    return TrackReadRules::IsZeroPosition(point.longitude, point.latitude);
}

}  // namespace

// The star must be the index of a "*" in the line, after dollar; the length test below relies on
// it. For "$AB*03" the sum is 0x41 ^ 0x42 = 3, which equals the digits "03".
bool ChecksumPasses(const std::string& line, size_t dollar, size_t star)
{
    if (line.size() - star - 1 < 2)
        return true;
    unsigned char sum = 0;
    for (size_t i = dollar + 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
    const char high = line[star + 1];
    const char low = line[star + 2];
    const auto digit = [](char c) {
        // Lower-case hex digits give -1 and so fail the check.
        return (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    };
    return digit(high) >= 0 && digit(low) >= 0 && digit(high) * 16 + digit(low) == sum;
}

bool ReadPmgntrk(const std::string& line, GpsPoint& point)
{
    const size_t start = line.find(PMGNTRK);
    if (start == std::string::npos)
        return false;
    const size_t star = line.find('*', start);
    if (star == std::string::npos || !ChecksumPasses(line, start, star))
        return false;
    // The search for "*" began at the sentence name, which contains none, so the range cannot be
    // negative.
    const Fields fields(line, start + std::strlen(PMGNTRK), star);
    // Index 9, the date, is the last one used, hence 10 fields. Index 6 is the time of day.
    if (fields.Count() < 10 || fields[6].empty())
        return false;
    if (!ReadPosition(fields, 0, point))
        return false;
    ReadAltitude(fields, point);
    point.time = TimeOf(fields[9], fields[6]);
    point.SetValidity(fields.First(7) == 'A' && !IsZero(point));
    return true;
}

bool ReadGprmc(const std::string& line, GpsPoint& point)
{
    const size_t start = FindStandardSentence(line, "RMC");
    if (start == std::string::npos)
        return false;
    const size_t star = line.find('*', start);
    if (star != std::string::npos && !ChecksumPasses(line, start, star))
        return false;
    // Without "*" the fields run to the end of the line, unlike in ReadPmgntrk, where "*" is
    // required.
    const size_t end = star == std::string::npos ? line.size() : star;
    const Fields fields(line, start + RMC_ADDRESS_LENGTH, end);
    if (fields.Count() < 11 || fields[0].empty() || fields[8].empty() || fields.First(1) != 'A')
        return false;
    if (!ReadPosition(fields, 2, point) || IsZero(point))
        return false;
    // Altitude, time and status are all set here, so nothing of an earlier line remains in a
    // reused point.
    point.ClearAltitude();
    point.time = TimeOf(fields[8], fields[0]);
    point.status = 1;
    return true;
}

}  // namespace NmeaLogLine
