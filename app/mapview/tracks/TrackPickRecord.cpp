/*
 * Finds which track point and which track segment lie nearest the cursor while a frame is drawn.
 * SetCursor empties the results and sets the search areas; then each track goes through Reset, any
 * number of offers, and Store under its id. The best-of queries afterwards compare the stored
 * tracks, selected list before plain list.
 */
#include "app/mapview/tracks/TrackPickRecord.h"

#include <algorithm>

#include "external/math/ClipLine.h"
#include "external/math/Distance.h"

namespace {

// The right and bottom edges are excluded: a client of {0, 0, 100, 50} holds x = 99 but not x =
// 100. An empty rectangle therefore contains no pixel, which SetInactive relies on.
bool Contains(const ClientRect& client, const PixelPoint& pixel)
{
    return pixel.first >= client[0] && pixel.first < client[2] && pixel.second >= client[1] &&
           pixel.second < client[3];
}

// The best of one list: the smallest distance among found entries, the later id on ties.
template <class Pick>
const std::pair<const int, Pick>* FindBest(const std::map<int, Pick>& picks,
                                           bool (*found)(const Pick&))
{
    // The map runs in rising id order, so <= lets the later id win: tracks 3 and 7 at equal
    // distance give 7. Entries without a find are skipped, since Store files those too.
    const std::pair<const int, Pick>* best = nullptr;
    for (const auto& entry : picks) {
        if (found(entry.second) && (!best || entry.second.distanceSq <= best->second.distanceSq))
            best = &entry;
    }
    return best;
}

bool PointFound(const TrackPickRecord::PointPick& pick)
{
    return pick.index >= 0;
}

bool SegmentFound(const TrackPickRecord::SegmentPick& pick)
{
    return pick.first >= 0;
}

}  // namespace

void TrackPickRecord::SetCursor(const PixelPoint& pixel, const ClientRect& client)
{
    m_cursor = pixel;
    m_active = Contains(client, pixel);
    // For a cursor outside, the old search areas stay as they were; the offers test m_active
    // before reading them.
    if (m_active) {
        const int x = pixel.first;
        const int y = pixel.second;
        m_searchRect = {std::max(x - POINT_REACH, client[0]), std::max(y - POINT_REACH, client[1]),
                        std::min(x + POINT_REACH, client[2]), std::min(y + POINT_REACH, client[3])};
        m_segmentBox = {std::max<double>(x - SEGMENT_REACH, client[0]),
                        std::max<double>(y - SEGMENT_REACH, client[1]),
                        std::min<double>(x + SEGMENT_REACH, client[2]),
                        std::min<double>(y + SEGMENT_REACH, client[3])};
    }
    for (int list = 0; list < 2; ++list) {
        m_points[list].clear();
        m_segments[list].clear();
    }
}

void TrackPickRecord::SetInactive()
{
    SetCursor(m_cursor, ClientRect{0, 0, 0, 0});
}

// Must run before each track's offers, or the finds of the previous track would be stored under
// the next id.
void TrackPickRecord::Reset()
{
    m_point = PointPick();
    m_segment = SegmentPick();
    m_segmentsBlocked = false;
}

void TrackPickRecord::OfferPoint(const PixelPoint& pixel, int index)
{
    if (!m_active || pixel.first < m_searchRect[0] || pixel.first > m_searchRect[2] ||
        pixel.second < m_searchRect[1] || pixel.second > m_searchRect[3])
        return;
    // Distances stay squared, so no root is needed: offsets of 3 and -4 give 25. On a tie the
    // point offered later wins.
    const int dx = pixel.first - m_cursor.first;
    const int dy = pixel.second - m_cursor.second;
    const int distance = dx * dx + dy * dy;
    if (distance <= m_point.distanceSq)
        m_point = PointPick{index, distance, pixel};
}

void TrackPickRecord::OfferSegment(const std::pair<double, double>& a,
                                   const std::pair<double, double>& b, int first, int second)
{
    if (!m_active || m_segmentsBlocked)
        return;
    const TAABox2<double> box(TVector2<double>(m_segmentBox[0], m_segmentBox[1]),
                              TVector2<double>(m_segmentBox[2], m_segmentBox[3]));
    // The clipper works on copies; the distance below is measured with the segment's own ends.
    TVector2<double> start(a.first, a.second);
    TVector2<double> end(b.first, b.second);
    const IntxnResult2 result = ClipLine(box, start, end);
    // Any of these results stops the search for segments: further ones are ignored until the next
    // Reset. Only a segment that crosses the box is measured.
    if (result == INTXN_LEAVES || result == INTXN_ENTERS || result == INTXN_INSIDE) {
        m_segmentsBlocked = true;
        return;
    }
    if (result != INTXN_CROSSES)
        return;
    const TVector2<double> cursor(m_cursor.first, m_cursor.second);
    const double distance = Distance::PtToLineSq(cursor, TVector2<double>(a.first, a.second),
                                                 TVector2<double>(b.first, b.second));
    if (distance <= m_segment.distanceSq)
        m_segment = SegmentPick{first, second, distance, {a.first, a.second, b.first, b.second}};
}

void TrackPickRecord::Store(int trackId, List list)
{
    m_points[list][trackId] = m_point;
    m_segments[list][trackId] = m_segment;
}

// A find in the selected list wins over any plain one, however near: a selected point at squared
// distance 25 beats a plain one at 1. Without a find, 'out' is left untouched.
bool TrackPickRecord::GetBestPoint(BestPoint& out) const
{
    for (int list = SELECTED_LIST; list <= PLAIN_LIST; ++list) {
        if (const auto* best = FindBest(m_points[list], &PointFound)) {
            out = BestPoint{best->first, list, best->second};
            return true;
        }
    }
    return false;
}

bool TrackPickRecord::GetBestSegment(BestSegment& out) const
{
    // Plain tracks take part only when the flag is set, whereas GetBestPoint searches both lists
    // regardless.
    const int lastList = (m_flags & INCLUDE_PLAIN) != 0 ? PLAIN_LIST : SELECTED_LIST;
    for (int list = SELECTED_LIST; list <= lastList; ++list) {
        if (const auto* best = FindBest(m_segments[list], &SegmentFound)) {
            out = BestSegment{best->first, list, best->second};
            return true;
        }
    }
    return false;
}
