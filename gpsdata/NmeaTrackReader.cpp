/*
 * Reads a log line by line into a single track. Identify picks a format from the first bytes; Read
 * uses the format to choose the NmeaLogLine parser, collects the points and hands the track over
 * only at the end. A cancelled or empty read therefore leaves the caller's list as it was.
 */
#include "gpsdata/NmeaTrackReader.h"

#include <string_view>

#include "gps/NmeaSentenceSearch.h"
#include "gpsdata/NmeaLogLine.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackLineReader.h"

namespace {

// The view carries the length, so the bytes need no terminating zero.
bool HasRmcOfAnyTalker(const char* bytes, int length)
{
    return bytes && length > 0 &&
           FindStandardSentence(std::string_view(bytes, static_cast<size_t>(length)), "RMC") !=
               std::string_view::npos;
}

// Receivers that log several talkers (GP and GN, say) write one RMC each for the same epoch;
// sentences of one time describe one fix, so the repeats add no point.
bool RepeatsLastEpoch(const GpsPoints& points, const GpsPoint& point)
{
    // Only the last point is compared, so a time that returns later is kept. Points without a time
    // never count as repeats.
    return !points.empty() && !point.time.IsNull() && points.back().time == point.time;
}

}  // namespace

void NmeaTrackReader::GetFormats(std::vector<TrackFormat>& formats)
{
    formats.push_back(TrackFormats::MagellanSd());
    formats.push_back(TrackFormats::Nmea());
    formats.push_back(TrackFormats::SdCicerino());
}

TrackFormat NmeaTrackReader::Identify(const char* bytes, int length)
{
    // Tested first, so a head with both kinds of sentence is taken as "Magellan SD".
    if (HeadContains(bytes, length, "$PMGNTRK"))
        return TrackFormats::MagellanSd();
    if (HeadContains(bytes, length, "$GPRMC") || HasRmcOfAnyTalker(bytes, length))
        return TrackFormats::SdCicerino();
    return TrackFormat();
}

TrackConvTask::Status NmeaTrackReader::Read(const std::wstring& path, const TrackFormat& format,
                                            std::vector<Pim::Track>& tracks)
{
    const bool magellan = format == TrackFormats::MagellanSd();
    if (!magellan && format != TrackFormats::Nmea() && format != TrackFormats::SdCicerino())
        return TrackConvTask::WRONG_FORMAT;
    TrackLineReader lines(path);
    if (!lines.IsOpen() || lines.GetSize() <= 0)
        return TrackConvTask::CANNOT_OPEN;
    // Progress is estimated at 60 bytes a line: 6000 bytes give 101 steps. The added 1 keeps the
    // total above zero for short files.
    PercentSteps steps(lines.GetSize() / 60 + 1, 2);
    Pim::Track track;
    track.SetFilePath(path);
    GpsPoints points;
    GpsPoint point;
    std::string line;
    long long count = 0;
    for (auto result = lines.Next(line); result != TrackLineReader::END;
         result = lines.Next(line)) {
        // Results other than LINE are not parsed, but still count towards progress.
        const bool read =
            result == TrackLineReader::LINE && (magellan ? NmeaLogLine::ReadPmgntrk(line, point)
                                                         : NmeaLogLine::ReadGprmc(line, point));
        if (read && (magellan || !RepeatsLastEpoch(points, point)))
            points.push_back(point);
        int percent = 0;
        if (steps.Reached(++count, percent) && !ReportProgress(path, percent))
            return TrackConvTask::CANCELLED;
    }
    if (points.empty())
        return TrackConvTask::NOTHING_FOUND;
    track.SetPoints(std::move(points));
    tracks.push_back(std::move(track));
    return TrackConvTask::DONE;
}
