#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "app/mapview/view/CoordTransformI.h"

// Finds the point and the segment nearest to the mouse cursor while the tracks are drawn.
// Before a frame the view sets the cursor and the flags; drawing resets the per-track state
// for each track, offers the pixels it draws and stores the track's best under its id in one
// of two lists (selected tracks, plain tracks); after the frame the best over all tracks is
// read. GUI thread only.
class TrackPickRecord
{
public:
    enum Flags : std::uint8_t
    {
        PICKING = 1,
        COLLECT = 2,        // selected tracks offer their points and segments while drawn
        INCLUDE_PLAIN = 4,  // plain tracks too, and their segments count
    };
    enum List
    {
        SELECTED_LIST = 0,
        PLAIN_LIST = 1,
    };
    // Reaches of the search around the cursor, in pixels.
    static constexpr int POINT_REACH = 14;
    static constexpr int SEGMENT_REACH = 12;
    static constexpr int NO_POINT_DISTANCE = 197;
    static constexpr double NO_SEGMENT_DISTANCE = 145.0;

    // Squared distances in pixels.
    struct PointPick
    {
        int index = -1;
        int distanceSq = NO_POINT_DISTANCE;
        PixelPoint pixel{0, 0};
    };
    struct SegmentPick
    {
        int first = -1;
        int second = -1;
        double distanceSq = NO_SEGMENT_DISTANCE;
        // x and y of the first end, then of the second.
        std::array<double, 4> ends{};
    };
    // The best over all tracks and the list it came from.
    struct BestPoint
    {
        int trackId = -1;
        int list = SELECTED_LIST;
        PointPick point;
    };
    struct BestSegment
    {
        int trackId = -1;
        int list = SELECTED_LIST;
        SegmentPick segment;
    };

    // Active when the pixel lies in the client rectangle; clears the per-track lists either way.
    void SetCursor(const PixelPoint& pixel, const ClientRect& client);
    // Inactive, lists cleared.
    void SetInactive();
    void SetFlags(std::uint8_t flags) { m_flags = flags; }
    std::uint8_t GetFlags() const { return m_flags; }
    bool IsActive() const { return m_active; }
    const PixelPoint& GetCursor() const { return m_cursor; }

    // Whether drawing should offer the pixels of a selected track, or of a plain one.
    bool CollectsSelected() const { return m_active && (m_flags & COLLECT) != 0; }
    bool CollectsPlain() const { return CollectsSelected() && (m_flags & INCLUDE_PLAIN) != 0; }

    // Per-track state: reset before a track, offers while it is drawn, then stored.
    void Reset();
    // Counts when the pixel lies in the search rectangle; among equal distances the later wins.
    void OfferPoint(const PixelPoint& pixel, int index);
    // Counts when it crosses the segment box with both ends outside; an end inside the box
    // blocks every further segment of the track (its points are nearer).
    void OfferSegment(const std::pair<double, double>& a, const std::pair<double, double>& b,
                      int first, int second);
    void Store(int trackId, List list);
    const PointPick& GetTrackPoint() const { return m_point; }
    const SegmentPick& GetTrackSegment() const { return m_segment; }

    // The stored point with the smallest distance, from the selected tracks when any has one,
    // else from the plain tracks (ties: the later track id). False when none was found.
    bool GetBestPoint(BestPoint& out) const;
    // Likewise for segments; plain tracks count only with INCLUDE_PLAIN.
    bool GetBestSegment(BestSegment& out) const;

private:
    std::array<int, 4> m_searchRect{};
    std::array<double, 4> m_segmentBox{};
    bool m_active = false;
    PixelPoint m_cursor{0, 0};
    PointPick m_point;
    bool m_segmentsBlocked = false;
    SegmentPick m_segment;
    std::array<std::map<int, PointPick>, 2> m_points;
    std::array<std::map<int, SegmentPick>, 2> m_segments;
    std::uint8_t m_flags = 0;
};
