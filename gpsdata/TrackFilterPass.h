#pragma once

#include <cstddef>
#include <cstdint>

#include "gpsdata/GpsPoint.h"

namespace Pim {

// The statuses that the filter pass gives points; 0 or more counts as valid.
struct TrackFilterStatus
{
    enum PointStatus : int32_t
    {
        PLAIN = 0,          // also every point of a last segment of under 10 moves
        MOVING = 1,         // taken as the new reference
        SHORT_SEGMENT = 2,  // in a segment of fewer than 10 moving points
        SEGMENT_START = 3,
        SHORT_SEGMENT_START = 4,
        TIME_NOT_AFTER = -6,  // its time is not after the reference's
        TOO_FAST = -8,        // above 200 km/h from the reference
        STANDING_STILL = -9   // under 5 m from the reference at under 3 km/h
    };
};

// The one-pass classification of a track's points (Track::Filter): each point gets a
// PointStatus. The reference is the last point taken as moving or as a segment start; a jump of
// 0.5 km or more from it starts a new segment. After five refusals for speed in a row the next
// point is judged on distance alone.
class TrackFilterPass : public TrackFilterStatus
{
public:
    // The points must not be empty.
    explicit TrackFilterPass(GpsPoints& points) : m_points(points) {}

    void Run();

private:
    void Judge(size_t i);
    void StartSegment(size_t i);
    // The segment from its start up to the point before end has too few moves.
    void MarkShortSegment(size_t end);
    void ResetLastSegment();

    GpsPoints& m_points;
    size_t m_reference = 0;
    size_t m_segmentStart = 0;
    int m_moves = 0;
    int m_speedRefusals = 0;
};

}  // namespace Pim
