/*
 * Reads an OziExplorer track file into one or more tracks. After the header, Read passes each line
 * to ReadDataLine, which fills an OziPoint; its newSegment flag decides whether the point opens
 * another track or joins the last one. The last known altitude is carried from line to line,
 * across segments too, and fills in for lines that give none.
 */
#include "gpsdata/OziTrackReader.h"

#include <cmath>
#include <limits>

#include "core/Calendar.h"
#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackLineReader.h"
#include "gpsdata/TrackReadRules.h"

namespace {

// Skipped by count, whatever they contain.
const int HEADER_LINES = 6;
const double METRES_PER_FOOT = 0.3048;
// The mark for a missing altitude, compared in feet as it stands in the file.
const double NO_ALTITUDE = -777;

struct OziPoint
{
    GpsPoint point;
    bool newSegment = false;
};

// Empty fields are kept, so indexes stay fixed; an empty line gives one empty field.
std::vector<std::string> SplitAtCommas(const std::string& line)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;) {
        const size_t comma = line.find(',', begin);
        // At the last field comma is npos, and substr cuts the huge count down to the rest of the
        // line.
        fields.push_back(line.substr(begin, comma - begin));
        if (comma == std::string::npos)
            return fields;
        begin = comma + 1;
    }
}

// The point of a data line; lastAltitude is the altitude of the last line that gave one, NaN
// before any did.
bool ReadDataLine(const std::string& line, double& lastAltitude, OziPoint& read)
{
    const std::vector<std::string> fields = SplitAtCommas(line);
    // Something must follow the sixth comma.
    if (fields.size() < 7 || fields[5].empty() || (fields[6].empty() && fields.size() == 7))
        return false;
    // Field 4 is a time in days.
    const Time time = Time::TimeDays(String::AtofA(fields[4]));
    Calendar::Date date;
    // The date itself is not used; the conversion only rejects times that have no calendar date.
    if (time.IsNull() || !Calendar::DateFromSeconds(time.GetAbsSeconds(), date))
        return false;
    double latitude = 0, longitude = 0;
    if (!String::ReadLeadingDoubleA(fields[0], latitude) ||
        !String::ReadLeadingDoubleA(fields[1], longitude) || !IsOnEarth(latitude, longitude) ||
        TrackReadRules::IsZeroPosition(longitude, latitude))
        return false;
    // An altitude that no receiver reports counts as none given.
    const double feet = String::AtofA(fields[3]);
    // Reached only once time and position have passed, so a rejected line does not change the
    // carried altitude. With 500 and then -777, both points lie at 152.4 m.
    if (feet != NO_ALTITUDE && PlausibleValues::IsElevation(feet * METRES_PER_FOOT))
        lastAltitude = feet * METRES_PER_FOOT;
    read.point = GpsPoint(longitude, latitude, lastAltitude, time, 1);
    // No line has given an altitude so far, so the NaN passed above must not remain as one.
    if (std::isnan(lastAltitude))
        read.point.ClearAltitude();
    read.newSegment = String::AtoiA(fields[2]) != 0;
    return true;
}

Pim::Track NewTrack(const std::wstring& path, int index)
{
    Pim::Track track;
    track.SetFilePath(path);
    track.SetIndexInFile(index);
    return track;
}

}  // namespace

void OziTrackReader::GetFormats(std::vector<TrackFormat>& formats)
{
    formats.push_back(TrackFormats::OziExplorer());
}

TrackFormat OziTrackReader::Identify(const char* bytes, int length)
{
    return HeadContains(bytes, length, "OziExplorer Track Point File") ? TrackFormats::OziExplorer()
                                                                       : TrackFormat();
}

TrackConvTask::Status OziTrackReader::Read(const std::wstring& path, const TrackFormat& format,
                                           std::vector<Pim::Track>& tracks)
{
    if (format != TrackFormats::OziExplorer())
        return TrackConvTask::WRONG_FORMAT;
    TrackLineReader lines(path);
    if (!lines.IsOpen() || lines.GetSize() <= 0)
        return TrackConvTask::CANNOT_OPEN;
    PercentSteps steps(lines.GetSize() / 60 + 1, 2);
    // Added before reading so that tracks.back() is a track of this file, never one the caller
    // already had.
    tracks.push_back(NewTrack(path, 0));
    // Where this file's tracks begin in the list. With 3 tracks there before, this is 3, and the
    // next segment gets index 4 - 3 = 1.
    const int firstTrack = static_cast<int>(tracks.size()) - 1;
    double lastAltitude = std::numeric_limits<double>::quiet_NaN();
    long long header = 0, count = 0;
    std::string line;
    OziPoint read;
    for (auto result = lines.Next(line); result != TrackLineReader::END;
         result = lines.Next(line)) {
        // Header lines do not count towards progress.
        if (header < HEADER_LINES) {
            ++header;
            continue;
        }
        if (result == TrackLineReader::LINE && ReadDataLine(line, lastAltitude, read)) {
            // The first point often carries the flag itself; the empty track is then used instead
            // of opening another.
            if (read.newSegment && !tracks.back().GetPoints().empty())
                tracks.push_back(NewTrack(path, static_cast<int>(tracks.size()) - firstTrack));
            tracks.back().AddPoint(read.point);
        }
        int percent = 0;
        if (steps.Reached(++count, percent) && !ReportProgress(path, percent))
            return TrackConvTask::CANCELLED;
    }
    // Each later track gets a point as soon as it is added, so an empty last track means that no
    // line gave a point.
    if (tracks.back().GetPoints().empty()) {
        tracks.pop_back();
        return TrackConvTask::NOTHING_FOUND;
    }
    return TrackConvTask::DONE;
}
