#include "app/mapview/HoverDecision.h"

#include "app/document/TracksStateHolderImpl.h"
#include "app/mapview/HoverRecord.h"
#include "app/mapview/TrackPickRecord.h"

namespace {

// A point of a selected track: state 1.
bool TakeSelectedPoint(const TrackPickRecord& pick, HoverRecord& hover)
{
    TrackPickRecord::BestPoint best;
    if (!pick.GetBestPoint(best) || best.list != TrackPickRecord::SELECTED_LIST)
        return false;
    hover.state = HoverRecord::SELECTED_POINT;
    hover.track = best.trackId;
    hover.index = best.point.index;
    hover.x = best.point.pixel.first;
    hover.y = best.point.pixel.second;
    hover.fromSelected = true;
    return true;
}

// A plain track's point, else a segment (with the cursor as its pixel): state 3.
bool TakeTrack(const TrackPickRecord& pick, HoverRecord& hover)
{
    TrackPickRecord::BestPoint point;
    TrackPickRecord::BestSegment segment;
    if (pick.GetBestPoint(point)) {
        hover.track = point.trackId;
        hover.index = point.point.index;
        hover.x = point.point.pixel.first;
        hover.y = point.point.pixel.second;
        hover.fromSelected = point.list == TrackPickRecord::SELECTED_LIST;
    } else if (pick.GetBestSegment(segment)) {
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

void DecideHover(const TrackPickRecord& pick, HoverRecord& hover, TracksStateHolderImpl& state)
{
    hover.Clear();
    int highlighted = -1;
    // The edit tool's branches (a held point, a segment to insert into) join with the tool.
    if (!TakeSelectedPoint(pick, hover) && TakeTrack(pick, hover))
        highlighted = hover.track;
    state.SetHighlightedTrack(highlighted);
}
