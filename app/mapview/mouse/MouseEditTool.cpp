/*
 * Edits track points from what the hover record says is under the mouse. A press on a hovered
 * point stores its leaf segment, index and pixel, and each drag then works out a new position from
 * these, so Drag does nothing until such a press. A click on a hovered segment inserts a point
 * without holding one. Both edits change the track first, then relink its file, then notify the
 * event bus.
 */
#include "app/mapview/mouse/MouseEditTool.h"

#include <cmath>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/mouse/PointInsertion.h"

namespace {

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

}  // namespace

MouseEditTool::MouseEditTool(const MouseState& state, const CoordTransformI& transform,
                             HoverRecord& hover)
    : m_state(state), m_transform(transform), m_hover(hover)
{}

bool MouseEditTool::Press()
{
    if (!IsActive())
        return false;
    // Taken but not held: the press stays from the tools asked after this one, HasTarget remains
    // false, and SecondAction does the insertion when the button goes up.
    if (m_hover.state == HoverRecord::SELECTED_SEGMENT)
        return true;
    if (m_hover.state != HoverRecord::SELECTED_POINT)
        return false;
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(m_hover.track, m_hover.index);
    if (leaf.first <= 0 || leaf.second < 0)
        return false;
    m_segment = leaf.first;
    m_index = leaf.second;
    m_pixel = {m_hover.x, m_hover.y};
    m_held = true;
    TracksStateHolderImpl::Instance().SetCurrentPoint(m_hover.track, m_hover.index);
    return true;
}

void MouseEditTool::Drag()
{
    if (!m_held)
        return;
    // Measured from the press and not from the last move, so a point grabbed off its centre
    // doesn't jump to the cursor: at x 100, pressed at 103 and dragged to 110, it goes to 107.
    const PixelPoint pixel{m_pixel.first + m_state.current.first - m_state.press.first,
                           m_pixel.second + m_state.current.second - m_state.press.second};
    const GeoPoint where = m_transform.PixelToGeo(pixel);
    // Taken for editing, so that the file is marked modified.
    const boost::shared_ptr<TrackI> track = Holder().GetTrackForEdit(m_segment);
    TrackPoint point;
    // Reads the whole point, so that SetPoint below gives back its other values unchanged.
    if (!track || !track->GetPoint(m_index, point))
        return;
    point.position.x = where.first;
    point.position.y = where.second;
    track->SetPoint(m_index, point);
    Holder().RelinkTrackFile(m_segment);
    GEventManagerImpl::Instance().NotifyPair(GEvent::POINT_EDITED, m_segment, m_index);
}

bool MouseEditTool::SecondAction()
{
    if (!IsActive() || m_hover.state != HoverRecord::SELECTED_SEGMENT ||
        m_hover.secondIndex <= m_hover.index)
        return false;
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(m_hover.track, m_hover.index);
    const int segment = leaf.first;
    const int i1 = leaf.second;
    // The distance between the ends is carried over to the leaf: hovered indexes 120 and 123, with
    // the first at leaf index 20, give 20 and 23. It can be more than 1, as filtered points may
    // lie between.
    const int i2 = i1 + m_hover.secondIndex - m_hover.index;
    // Plain access until both ends are read, so a refused click doesn't mark the file modified.
    const boost::shared_ptr<TrackI> track = Holder().GetTrack(segment);
    TrackPoint first;
    TrackPoint second;
    if (!track || i1 < 0 || !track->GetPoint(i1, first) || !track->GetPoint(i2, second))
        return false;
    const PixelPoint at{static_cast<int>(std::lround(m_hover.insertion.first)),
                        static_cast<int>(std::lround(m_hover.insertion.second))};
    const TrackPoint point = PointInsertion::Interpolate(first, second, m_transform.PixelToGeo(at));
    const int index = PointInsertion::InsertionIndex(track->GetTrackData(), i1, i2, point.time);
    // Taken for editing, so that the file is marked modified.
    Holder().GetTrackForEdit(segment)->InsertPoint(index, point);
    Holder().RelinkTrackFile(segment);
    GEventManagerImpl::Instance().NotifyPair(GEvent::POINT_INSERTED, segment, index);
    TracksStateHolderImpl::Instance().SetCurrentPoint(segment, index);
    return true;
}

bool MouseEditTool::ChooseCursor(MouseCursor& cursor) const
{
    if (!IsActive())
        return false;
    // The held point comes first because DecideHover clears the hover record during a drag, which
    // would otherwise bring back the plain edit cursor.
    if (m_held || m_hover.state == HoverRecord::SELECTED_POINT)
        cursor = MouseCursor::EDIT_POINT;
    else if (m_hover.state == HoverRecord::SELECTED_SEGMENT)
        cursor = MouseCursor::EDIT_SEGMENT;
    else
        cursor = MouseCursor::EDIT;
    return true;
}
