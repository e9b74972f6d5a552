/*
 * Runs a reader on one file and looks for the first breach of the contract in the header.
 * ReadUnderContract checks the status, then whether tracks go with it, then hands each track to
 * CheckTrack, which passes its points to IsSound. The breach text names what was wrong and stays
 * empty otherwise. The point counts build up during the walk, so they are complete only when there
 * is no breach.
 */
#include "TrackReadContract.h"

#include <cmath>
#include <sstream>

#include "core/Calendar.h"
#include "core/GeoPosition.h"
#include "gpsdata/TrackReadRules.h"

namespace {

std::string Describe(const GpsPoint& point)
{
    std::ostringstream text;
    text << "point " << point.latitude << ", " << point.longitude << ", " << point.altitude
         << " at " << point.time.GetAbsSeconds() << " s, status " << point.status;
    return text.str();
}

bool IsSound(const GpsPoint& point)
{
    Calendar::Date date;
    if (!IsOnEarth(point.latitude, point.longitude) || !std::isfinite(point.altitude) ||
        !Calendar::DateFromSeconds(point.time.GetAbsSeconds(), date))
        return false;
    if (point.status != 1 && point.status != -1)
        return false;
    // The longitude comes first here, unlike in IsOnEarth above.
    return !point.IsValid() || !TrackReadRules::IsZeroPosition(point.longitude, point.latitude);
}

std::string CheckTrack(const Pim::Track& track, const std::wstring& path, ContractedRead& read)
{
    if (track.GetFilePath() != path)
        return "a track without the file's path";
    int previous = 0;
    for (int start : track.GetSegmentStarts()) {
        // Equal starts, and a start equal to the number of points, are allowed: with 30 points 30
        // passes and 31 does not.
        if (start < previous || static_cast<size_t>(start) > track.GetPoints().size())
            return "segment starts out of order";
        previous = start;
    }
    for (const GpsPoint& point : track.GetPoints()) {
        ++read.points;
        read.validPoints += point.IsValid() ? 1 : 0;
        if (!IsSound(point))
            return Describe(point);
    }
    return std::string();
}

bool IsOfTheList(TrackConvTask::Status status)
{
    // Relies on the order of the enumerators from DONE to FILE_TOO_LARGE. WRONG_FORMAT counts as a
    // breach, so callers must pass a format that the reader knows.
    return status >= TrackConvTask::DONE && status <= TrackConvTask::FILE_TOO_LARGE &&
           status != TrackConvTask::WRONG_FORMAT;
}

}  // namespace

ContractedRead ReadUnderContract(TrackReader& reader, const TrackFormat& format,
                                 const std::wstring& path)
{
    ContractedRead read;
    read.status = reader.Read(path, format, read.tracks);
    if (!IsOfTheList(read.status)) {
        read.breach = "status " + std::to_string(read.status) + " outside the list";
        return read;
    }
    if (read.status == TrackConvTask::DONE && read.tracks.empty()) {
        read.breach = "success without a track";
        return read;
    }
    // A cancelled read may keep the tracks it had so far; their points are checked below like
    // those of a finished one.
    if (read.status != TrackConvTask::DONE && read.status != TrackConvTask::CANCELLED &&
        !read.tracks.empty()) {
        read.breach = "tracks from a failed read";
        return read;
    }
    for (const Pim::Track& track : read.tracks) {
        read.breach = CheckTrack(track, path, read);
        if (!read.breach.empty())
            return read;
    }
    return read;
}
