/*
 * Loads a GPX document through GpxFile and turns each trk into one Pim::Track. MakeTrack copies
 * the document's metadata into every track and has AppendPoints flatten the segments into a single
 * point list, noting where each later segment starts.
 */
#include "gpsdata/GpxTrackReader.h"

#include "core/GeoPosition.h"
#include "gpsdata/GpxFile.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackReadRules.h"

namespace {

void AppendPoints(const Gpx::TrackSegment& segment, GpsPoints& points)
{
    for (const Gpx::WaypointChunk& chunk : segment.GetChunks()) {
        for (const Gpx::Waypoint& waypoint : chunk.points) {
            if (!IsOnEarth(waypoint.lat, waypoint.lon))
                continue;
            const bool valid =
                waypoint.valid && !TrackReadRules::IsZeroPosition(waypoint.lon, waypoint.lat);
            // Longitude goes before latitude here. The status -1 marks an invalid point, which
            // GpxTrackWriter writes as valid 0.
            points.emplace_back(waypoint.lon, waypoint.lat, waypoint.ele, waypoint.time,
                                valid ? 1 : -1);
            points.back().hasAltitude = waypoint.hasEle;
        }
    }
}

Pim::Track MakeTrack(const Gpx::GpxMain& document, const Gpx::GpxTrack& gpxTrack, int index,
                     const std::wstring& path)
{
    Pim::Track track;
    track.GetMetadata() = document.metadata;
    track.GetTrackAttributes() = gpxTrack.attributes;
    track.SetIndexInFile(index);
    track.SetFilePath(path);
    GpsPoints points;
    std::vector<int32_t> starts;
    for (size_t i = 0; i < gpxTrack.segments.size(); ++i) {
        // Taken before the segment's points are added, and counting only points that were kept:
        // segments of 3, 0 and 2 points give the starts 3 and 3.
        if (i > 0)
            starts.push_back(static_cast<int32_t>(points.size()));
        AppendPoints(*gpxTrack.segments[i], points);
    }
    track.SetPoints(std::move(points));
    track.SetSegmentStarts(std::move(starts));
    return track;
}

}  // namespace

GpxTrackReader::GpxTrackReader() : XmlTrackReader(TrackFormats::GpxXml(), "<gpx") {}

TrackConvTask::Status GpxTrackReader::ReadDocument(const std::wstring& path,
                                                   std::vector<Pim::Track>& tracks)
{
    Gpx::GpxMain document;
    if (!GpxFile().Load(path, &document))
        return TrackConvTask::NO_FORMAT;
    // No track has been added yet, so cancelling here leaves the caller's list as it was.
    if (!ReportProgress(path, 70))
        return TrackConvTask::CANCELLED;
    if (document.tracks.empty())
        return TrackConvTask::NOTHING_FOUND;
    for (size_t i = 0; i < document.tracks.size(); ++i)
        tracks.push_back(MakeTrack(document, *document.tracks[i], static_cast<int>(i), path));
    return TrackConvTask::DONE;
}
