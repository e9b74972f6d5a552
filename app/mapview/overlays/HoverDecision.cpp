/*
 * Decides what the mouse is over from the results of one pick, writes it to the shared hover
 * record and names the label to show. DecideHover tries the candidates in a fixed order, and the
 * first that fits replaces the record. When none fits the record is left alone, so an earlier
 * hover can keep its label. The highlighted track is set anew at each call.
 */
#include "app/mapview/overlays/HoverDecision.h"

#include <algorithm>

#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/tracks/TrackPickRecord.h"

namespace {

// A point of a selected track.
bool TakeSelectedPoint(const TrackPickRecord& pick, HoverRecord& hover)
{
    TrackPickRecord::BestPoint best;
    // Only the best point is looked at: when it is from another list, a selected point behind it
    // is not searched for.
    if (!pick.GetBestPoint(best) || best.list != TrackPickRecord::SELECTED_LIST)
        return false;
    // Cleared only after the tests, because DecideHover still needs the old record when a try
    // fails.
    hover.Clear();
    hover.state = HoverRecord::SELECTED_POINT;
    hover.track = best.trackId;
    hover.index = best.point.index;
    hover.x = best.point.pixel.first;
    hover.y = best.point.pixel.second;
    hover.fromSelected = true;
    return true;
}

// The point of the segment nearest to the cursor, in pixels.
std::pair<double, double> NearestOnSegment(const std::array<double, 4>& ends,
                                           const PixelPoint& cursor)
{
    const double dx = ends[2] - ends[0];
    const double dy = ends[3] - ends[1];
    const double lengthSq = dx * dx + dy * dy;
    double t = 0;
    // Projects the cursor onto the line: from (0, 0) to (10, 0) with the cursor at (4, 3), t is 40
    // / 100 = 0.4 and the result (4, 0). Ends at the same pixel keep t at 0, which gives the first
    // end.
    if (lengthSq > 0)
        t = ((cursor.first - ends[0]) * dx + (cursor.second - ends[1]) * dy) / lengthSq;
    // Beyond an end, the nearest point is that end: a t of -0.5 becomes 0.
    t = std::clamp(t, 0.0, 1.0);
    return {ends[0] + t * dx, ends[1] + t * dy};
}

// A segment of a selected track under the edit tool.
bool TakeSelectedSegment(const TrackPickRecord& pick, HoverRecord& hover)
{
    TrackPickRecord::BestSegment best;
    if (!pick.GetBestSegment(best) || best.list != TrackPickRecord::SELECTED_LIST)
        return false;
    hover.Clear();
    hover.state = HoverRecord::SELECTED_SEGMENT;
    hover.track = best.trackId;
    hover.index = best.segment.first;
    hover.secondIndex = best.segment.second;
    hover.x = pick.GetCursor().first;
    hover.y = pick.GetCursor().second;
    hover.fromSelected = true;
    hover.segmentStart = {best.segment.ends[0], best.segment.ends[1]};
    hover.segmentEnd = {best.segment.ends[2], best.segment.ends[3]};
    // Kept apart from x and y, which hold the cursor: the edit tool inserts its new point from
    // this place on the segment.
    hover.insertion = NearestOnSegment(best.segment.ends, pick.GetCursor());
    return true;
}

// A plain track's point, else a segment (with the cursor as its pixel).
bool TakeTrack(const TrackPickRecord& pick, HoverRecord& hover)
{
    TrackPickRecord::BestPoint point;
    TrackPickRecord::BestSegment segment;
    // A point wins over a segment, and the list is not tested: a selected track's segment comes
    // here when the edit tool is off, with fromSelected telling it apart.
    if (pick.GetBestPoint(point)) {
        hover.Clear();
        hover.track = point.trackId;
        hover.index = point.point.index;
        hover.x = point.point.pixel.first;
        hover.y = point.point.pixel.second;
        hover.fromSelected = point.list == TrackPickRecord::SELECTED_LIST;
    } else if (pick.GetBestSegment(segment)) {
        hover.Clear();
        hover.track = segment.trackId;
        hover.index = segment.segment.first;
        hover.x = pick.GetCursor().first;
        hover.y = pick.GetCursor().second;
        hover.fromSelected = segment.list == TrackPickRecord::SELECTED_LIST;
    } else {
        return false;
    }
    hover.state = HoverRecord::PLAIN_TRACK;
    return true;
}

}  // namespace

HoverLabel DecideHover(const TrackPickRecord& pick, HoverRecord& hover,
                       TracksStateHolderImpl& state, const HoverTool& tool)
{
    HoverLabel label = HoverLabel::NONE;
    // The edit tool has its own copy of the held point's address, so the drag goes on without the
    // record while label and highlight are off.
    if (tool.holdsPoint) {
        hover.Clear();
    } else if (TakeSelectedPoint(pick, hover)) {
        label = HoverLabel::POINT;
    } else if (tool.edit && TakeSelectedSegment(pick, hover)) {
        label = HoverLabel::SEGMENT;
    } else if (TakeTrack(pick, hover) || hover.state == HoverRecord::PLAIN_TRACK) {
        label = HoverLabel::TRACK;
    } else if (hover.state == HoverRecord::SELECTED_POINT) {
        // Found while the mouse came to rest; it keeps its label until the mouse moves.
        label = HoverLabel::POINT;
    }
    // Passing -1 in the other cases takes away a highlight left by an earlier call.
    state.SetHighlightedTrack(label == HoverLabel::TRACK ? hover.track : -1);
    return label;
}
