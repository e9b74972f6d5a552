#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "external/math/TAABox2.h"
#include "external/math/TVector3.h"
#include "gpsdata/GpsPoint.h"
#include "gpsdata/GpxRecords.h"
#include "gpsdata/TrackFilterPass.h"

namespace Pim {

// The GPS data library's own track: its points with the GPX metadata and track attributes it
// was read with, the file it belongs to, where its segments start, a process-wide unique number
// (the GUID) and a saved flag. Readers make tracks, the track set holds them, the saver writes
// them.
//
// Every new track takes the next GUID; copies keep it, so a copy stands for the same track.
// The points are reached through the accessors below, so that every change drops the cached
// bounds. The point statuses it names (TrackFilterStatus) are those that Filter gives.
class Track : public TrackFilterStatus
{
public:

    Track();

    // The next GUID of the process: 1 first. Safe from any thread.
    static int CreateTrackGuid();

    int GetGuid() const { return m_guid; }

    const GpsPoints& GetPoints() const { return m_points; }
    void SetPoints(GpsPoints points);
    void AddPoint(const GpsPoint& point);
    // Throws std::out_of_range for an index past the points.
    void SetPoint(size_t index, const GpsPoint& point);
    void ClearPoints();

    const Gpx::Metadata& GetMetadata() const { return m_metadata; }
    Gpx::Metadata& GetMetadata() { return m_metadata; }
    const Gpx::TrackAttributes& GetTrackAttributes() const { return m_attributes; }
    Gpx::TrackAttributes& GetTrackAttributes() { return m_attributes; }

    const std::wstring& GetFilePath() const { return m_filePath; }
    void SetFilePath(const std::wstring& path) { m_filePath = path; }
    // The track's position among the tracks of its file, from 0.
    int GetIndexInFile() const { return m_indexInFile; }
    void SetIndexInFile(int index) { m_indexInFile = index; }
    // The index of the first point of every segment after the first.
    const std::vector<int32_t>& GetSegmentStarts() const { return m_segmentStarts; }
    void SetSegmentStarts(std::vector<int32_t> starts) { m_segmentStarts = std::move(starts); }

    bool IsSaved() const { return m_saved != 0; }
    void SetSaved(bool saved) { m_saved = saved ? 1 : 0; }

    // The box of the valid points (status 0 or more), minimum and maximum longitude (x) and
    // latitude (y); all 0 without a valid point. Cached until the points change.
    TAABox2<double> GetBounds();
    // The mean longitude, latitude and altitude of the valid points, the altitude over those
    // that have one (0 when none has); (0, 0, 0) without a valid point.
    TVector3<double> GetAveragePt() const;
    // Metres along the valid points, invalid ones skipped; 0 with fewer than two.
    double GetDistance() const;
    // The track's name, else the metadata's name, else the file name of the path.
    std::wstring GetDisplayName() const;

    // Gives every point a PointStatus in one pass (TrackFilterPass).
    void Filter();

private:
    void DropBounds() { m_bounds = TAABox2<double>(); }

    Gpx::Metadata m_metadata;
    Gpx::TrackAttributes m_attributes;
    std::wstring m_filePath;
    int m_indexInFile = 0;
    GpsPoints m_points;
    std::vector<int32_t> m_segmentStarts;
    int m_guid;
    int m_saved = 1;
    // All 0: not computed yet.
    TAABox2<double> m_bounds;
};

}  // namespace Pim
