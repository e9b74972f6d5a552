/*
 * Recognises text with six comma-separated columns and turns its lines into track points.
 * ReadRecord is the one judge of a line: Sniff counts how many lines of the head it accepts, and
 * Load calls it for the lines that LoadLineTrack hands over. Load also remembers the first
 * malformed line, which becomes the error only when no track came out.
 */
#include "trackio/CsvTrackLoader.h"

#include <algorithm>
#include <vector>

#include "core/GeoPosition.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "trackbase/TrackPoint.h"
#include "trackio/CsvFields.h"
#include "trackio/LineTrackLoad.h"

namespace {

const size_t COLUMNS = 6;
const int SNIFF_COMMAS = 5;
const int SNIFF_MIN_COUNTS = 4;
const int SNIFF_MIN_VALID = 4;
const int SNIFF_MAX_OTHERS = 2;
const double KMH_PER_MS = 3.6;

bool InRange(double value, double low, double high)
{
    // NaN fails both comparisons and so counts as out of range.
    return value >= low && value <= high;
}

bool IsValid(const CsvTrackLoader::Record& r)
{
    // The time limits are seconds and reach from 1973 to 2286, so a time in milliseconds, about
    // 1.7e12, is refused.
    return InRange(r.time, 1e8, 1e10) && InRange(r.latitude, -90, 90) &&
           InRange(r.longitude, -180, 180) && InRange(r.elevation, -1e6, 1e6) &&
           InRange(r.speed, -1, 300) && InRange(r.course, -1, 360) &&
           !IsNoFixPosition(r.latitude, r.longitude);
}

// An empty column is 0, unless it is required; anything else must be one number as a whole.
bool ReadColumn(const std::string& text, bool required, double& value, bool& given)
{
    std::string trimmed = text;
    String::Trim(trimmed);
    // Cleared first, so that a record reused for several lines keeps no value from an earlier one.
    value = 0;
    given = !trimmed.empty();
    return given ? String::ParseDouble(trimmed, value) : !required;
}

// The non-empty lines of the head: a run of CR and LF ends one line.
std::vector<std::string> HeadLines(const std::string& head)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < head.size()) {
        // Without a further line end the rest of the head is the last line. Between CR and LF the
        // piece is empty and is skipped below.
        const size_t end = std::min(head.find_first_of("\r\n", start), head.size());
        if (end > start)
            lines.push_back(head.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool CommaCountsFit(const std::vector<std::string>& lines)
{
    std::vector<long> counts;
    for (const std::string& line : lines) {
        const long commas = std::count(line.begin(), line.end(), ',');
        if (commas > 0)
            counts.push_back(commas);
    }
    if (counts.size() < SNIFF_MIN_COUNTS)
        return false;
    // The first count may belong to a header and the last to a line cut off by the end of the
    // head, so neither is checked: 3, 5, 5, 2 passes. The minimum size above keeps this range
    // valid.
    return std::all_of(counts.begin() + 1, counts.end() - 1,
                       [](long count) { return count == SNIFF_COMMAS; });
}

TrackPoint PointOf(const CsvTrackLoader::Record& record)
{
    TrackPoint point(TVector3<double>(record.longitude, record.latitude, record.elevation),
                     TimeConv::FromUnixTime(record.time));
    // An empty elevation was read as 0; clearing it keeps it apart from a measured 0.
    if (!record.hasElevation)
        point.ClearElevation();
    // The column is in m/s: 10 becomes 36 km/h.
    point.SetGpsSpeed(record.speed * KMH_PER_MS);
    point.SetGpsAzimuth(record.course);
    return point;
}

}  // namespace

CsvTrackLoader::RecordResult CsvTrackLoader::ReadRecord(const std::string& line, Record& record)
{
    // Kept from line to line, so the field texts keep their buffers.
    thread_local std::vector<std::string> fields;
    if (!CsvFields::Split(line, ',', fields) || fields.size() != COLUMNS)
        return RECORD_NOT_SIX_NUMBERS;
    // The order here is the column order of the text; the required first three columns and the
    // elevation at index 3 are addressed by position.
    double* columns[COLUMNS] = {&record.time,      &record.latitude, &record.longitude,
                                &record.elevation, &record.speed,    &record.course};
    // Time, latitude and longitude: an empty one would put the point at 0.
    bool given[COLUMNS] = {};
    for (size_t i = 0; i < COLUMNS; ++i) {
        if (!ReadColumn(fields[i], i < 3, *columns[i], given[i]))
            return RECORD_NOT_SIX_NUMBERS;
    }
    // Set for each line, since a reused record may still hold the answer for the previous one.
    record.hasElevation = given[3];
    return IsValid(record) ? RECORD_OK : RECORD_OUT_OF_RANGE;
}

bool CsvTrackLoader::Sniff(const char* head, int length) const
{
    if (length <= 0)
        return false;
    const std::vector<std::string> lines = HeadLines(std::string(head, length));
    if (!CommaCountsFit(lines))
        return false;
    int valid = 0;
    Record record;
    for (const std::string& line : lines) {
        if (ReadRecord(line, record) == RECORD_OK)
            ++valid;
    }
    // Lines without commas count here too. Four records, a header and a cut last line just pass,
    // with two others.
    const int others = static_cast<int>(lines.size()) - valid;
    return valid >= SNIFF_MIN_VALID && others <= SNIFF_MAX_OTHERS;
}

TrackLoaderI::LoadStatus CsvTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    // 0 means no malformed line so far. Empty lines and records out of range do not set it.
    long long firstBadLine = 0;
    const LoadStatus status = LoadLineTrack(
        path, *creator, *dataSet, *progress,
        [&firstBadLine](const std::string& line, long long number, TrackPoint& point) {
            Record record;
            const RecordResult result = ReadRecord(line, record);
            // The first line may be a header.
            if (result == RECORD_NOT_SIX_NUMBERS && firstBadLine == 0 && number > 1 &&
                !line.empty())
                firstBadLine = number;
            if (result == RECORD_OK)
                point = PointOf(record);
            return result == RECORD_OK;
        });
    // A malformed line matters only when nothing was loaded; with points, or with another failure,
    // the status passes through unchanged.
    if (status != LS_NO_TRACK || firstBadLine == 0)
        return status;
    SetErrorDesc(L"Line " + std::to_wstring(firstBadLine) +
                 L" is not six numbers separated by commas (time, latitude, longitude, "
                 L"elevation, speed, course) with '.' as the decimal point.");
    return LS_BAD_FORMAT;
}
