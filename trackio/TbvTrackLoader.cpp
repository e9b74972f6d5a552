/*
 * Turns one text line at a time into a track point; Load hands ReadPoint to LoadLineTrack as its
 * line parser. ReadPoint finds the sentence, lets Fields split it at the commas and refuses a line
 * without a time or coordinates. Then it fills in elevation, time and status, and the value list
 * last of these, so that a fix type in the list replaces the one the status gave. The position is
 * checked at the very end, so a refused line can leave the point partly filled.
 */
#include "trackio/TbvTrackLoader.h"

#include <array>
#include <climits>
#include <cstring>

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "gps/NmeaField.h"
#include "trackbase/TrackPoint.h"
#include "trackio/LineTrackLoad.h"

namespace {

// The trailing comma belongs to the match: ReadPoint takes it as the comma that opens field 0.
const char SENTENCE[] = "$PMGNTRK,";
const size_t MAX_FIELDS = 16;
// Covers indices 0 to 8, so ReadPoint can use every field up to VALUES unchecked; only DATE may be
// absent.
const size_t MIN_FIELDS = 9;
const double METRES_PER_FOOT = 0.3048;

enum Field
{
    LATITUDE = 0,
    NORTH_SOUTH = 1,
    LONGITUDE = 2,
    EAST_WEST = 3,
    ELEVATION = 4,
    ELEVATION_UNIT = 5,
    TIME_OF_DAY = 6,
    STATUS = 7,
    VALUES = 8,
    DATE = 9
};

// The fields behind "$PMGNTRK", each up to the next comma.
class Fields
{
public:
    // Stores the index after each comma. For a line that ends in a comma the last start equals
    // line.size(), which Text reads as an empty field and First as 0.
    Fields(const std::string& line, size_t comma) : m_line(line)
    {
        for (size_t i = comma; i < line.size() && m_count < MAX_FIELDS; ++i) {
            if (line[i] == ',')
                m_starts[m_count++] = i + 1;
        }
    }
    size_t Count() const { return m_count; }
    // The index must be below Count(), since later entries of m_starts are never set. The last
    // field runs to the end of the line and so includes the "*" and what follows it.
    std::string Text(size_t index) const
    {
        const size_t start = m_starts[index];
        const size_t end = std::min(m_line.find(',', start), m_line.size());
        return m_line.substr(start, end - start);
    }
    char First(size_t index) const
    {
        const size_t start = m_starts[index];
        return start < m_line.size() ? m_line[start] : 0;
    }

private:
    // Only a reference: the line must outlive this object.
    const std::string& m_line;
    std::array<size_t, MAX_FIELDS> m_starts;
    size_t m_count = 0;
};

// The range test comes before the cast, so a number outside FIX_NONE to FIX_3D becomes
// FIX_NOT_GIVEN instead of an undefined enum value.
PositionFixType FixTypeOf(int value)
{
    return value >= FIX_NONE && value <= FIX_3D ? static_cast<PositionFixType>(value)
                                                : FIX_NOT_GIVEN;
}

// The values of the list, each read as its leading number; one that begins with no number or
// that no receiver reports (PlausibleValues) is no value.
void ReadValue(char key, const std::string& value, TrackPoint& point)
{
    using namespace PlausibleValues;
    double number = 0;
    const bool read = String::ReadLeadingDoubleA(value, number);
    switch (key) {
        case 'a':
            if (read && ToCourse(number, number))
                point.SetGpsAzimuth(number);
            break;
        case 'f':
            point.SetPosFixType(FixTypeOf(String::AtoiA(value)));
            break;
        case 'h':
            if (read && IsDop(number))
                point.SetHdop(number);
            break;
        case 'm': {
            const int mark = String::AtoiA(value);
            // Marks are negative in the list and stored positive: "m-3" gives reason 3, while 0
            // and positive marks are ignored. INT_MIN has no positive counterpart, so negating it
            // would overflow.
            if (mark < 0 && mark != INT_MIN)
                point.SetFilterReason(-mark);
            break;
        }
        case 'p':
            if (read && IsDop(number))
                point.SetVdop(number);
            break;
        case 'r':
            if (read && IsDop(number))
                point.SetPdop(number);
            break;
        case 's':
            if (read && IsSpeedKmh(number))
                point.SetGpsSpeed(number);
            break;
        case 'v': {
            const int count = String::AtoiA(value);
            if (read && IsCount(count))
                point.SetSatInView(count);
            break;
        }
        default:
            break;
    }
}

// An empty field, one that begins with no number or one no receiver reports is no elevation.
void ReadElevation(const Fields& fields, TrackPoint& point)
{
    double elevation = 0;
    if (!String::ReadLeadingDoubleA(fields.Text(ELEVATION), elevation)) {
        point.ClearElevation();
        return;
    }
    // Converted before the plausibility test, so that both units are judged in metres: 1000 with
    // "F" becomes 304.8. Any other unit letter counts as metres.
    if (fields.First(ELEVATION_UNIT) == 'F')
        elevation *= METRES_PER_FOOT;
    if (PlausibleValues::IsElevation(elevation))
        point.SetElevation(elevation);
    else
        point.ClearElevation();
}

// For "s36.5;h1.2" the first pass finds the ";" at 5 and reads key s with "36.5", the second reads
// key h with "1.2" and moves start to 11, past the size of 10, which ends the loop. Empty entries
// are passed over.
void ReadValueList(const std::string& list, TrackPoint& point)
{
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start)
            ReadValue(list[start], list.substr(start + 1, end - start - 1), point);
        start = end + 1;
    }
}

Time TimeOf(const Fields& fields, const std::string& timeOfDay)
{
    // A line may have just the nine required fields, and asking for the text of a tenth would read
    // an unset start.
    if (fields.Count() <= DATE)
        return Time();
    const Time date = TimeConv::FromNmeaDateStr(fields.Text(DATE));
    if (date.IsNull())
        return date;
    TimeSpan time = TimeConv::FromNmeaTimeStr(timeOfDay);
    if (!time.IsValid())
        time.SetNull();
    return date + time;
}

}  // namespace

bool TbvTrackLoader::Sniff(const char* head, int length) const
{
    // The length test also keeps a negative length from turning into a huge size_t.
    return length > 0 && std::string(head, length).find("$PMGNTRK") != std::string::npos;
}

bool TbvTrackLoader::ReadPoint(const std::string& line, TrackPoint& point)
{
    const size_t start = line.find(SENTENCE);
    const size_t star = line.find('*');
    if (start == std::string::npos || star == std::string::npos || star < start)
        return false;
    // SENTENCE has 9 characters, so its comma is at start + 8 and the latitude begins right behind
    // it.
    const Fields fields(line, start + std::strlen(SENTENCE) - 1);
    if (fields.Count() < MIN_FIELDS)
        return false;
    const std::string timeOfDay = fields.Text(TIME_OF_DAY);
    if (timeOfDay.empty())
        return false;
    // Clears whatever an earlier line left, so optional values cannot carry over when the caller
    // reuses the point.
    point = TrackPoint();
    // A field without a number is no position, not one at 0.
    double latitude = 0, longitude = 0;
    if (!NmeaField::ReadCoord(fields.Text(LATITUDE), latitude) ||
        !NmeaField::ReadCoord(fields.Text(LONGITUDE), longitude))
        return false;
    // The sign comes from the hemisphere letter alone; anything but "S" or "W" counts as north or
    // east.
    point.position.y = fields.First(NORTH_SOUTH) == 'S' ? -latitude : latitude;
    point.position.x = fields.First(EAST_WEST) == 'W' ? -longitude : longitude;
    ReadElevation(fields, point);
    point.time = TimeOf(fields, timeOfDay);
    // Must stay ahead of ReadValueList, or the status would overwrite a fix type given there.
    if (fields.Text(STATUS) != "A")
        point.SetPosFixType(FIX_NONE);
    ReadValueList(fields.Text(VALUES), point);
    if (!IsOnEarth(point.position.y, point.position.x))
        return false;
    return !IsNoFixPosition(point.position.y, point.position.x);
}

TrackLoaderI::LoadStatus TbvTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    return LoadLineTrack(path, *creator, *dataSet, *progress, &ReadPoint);
}
