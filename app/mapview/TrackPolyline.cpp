/*
 * Clips a track to a box, segment by segment, and gathers the visible vertices in the caller's
 * buffer. Start opens a piece, Add extends it, and Finish hands it to the flush callback. Start
 * finishes the piece before it, but after the last Add the caller must call Finish, or the last
 * piece is not drawn. Each segment runs from the previous exact pixel and not from the rounded
 * vertex, so rounding errors do not add up.
 */
#include "app/mapview/TrackPolyline.h"

#include <cstdlib>

#include "app/mapview/CoordTransform.h"
#include "app/mapview/TrackPickRecord.h"
#include "external/math/ClipLine.h"

QPoint RoundPixel(const ExactPixel& pixel)
{
    return QPoint(CoordTransform::RoundToPixel(pixel.first),
                  CoordTransform::RoundToPixel(pixel.second));
}

QPoint RoundInside(const ExactPixel& pixel)
{
    auto round = [](double value) {
        // The cast cuts towards zero, so the half is added to the magnitude: 2.5 gives 3 and -2.5
        // gives -3. The result must fit an int.
        return value >= 0.0 ? static_cast<int>(value + 0.5) : -static_cast<int>(0.5 - value);
    };
    return QPoint(round(pixel.first), round(pixel.second));
}

bool InsideBox(const DoubleBox& box, const ExactPixel& pixel)
{
    return pixel.first >= box[0] && pixel.first <= box[2] && pixel.second >= box[1] &&
           pixel.second <= box[3];
}

DoubleBox WidenedClientBox(const ClientRect& client, double margin)
{
    return {client[0] - margin, client[1] - margin, client[2] + margin, client[3] + margin};
}

TrackPolyline::TrackPolyline(const DoubleBox& clip, std::vector<QPoint>& buffer, Flush flush,
                             TrackPickRecord* pick)
    : m_clip(clip), m_points(buffer), m_flush(std::move(flush)), m_pick(pick)
{
    m_points.clear();
}

void TrackPolyline::Append(const QPoint& point)
{
    if (m_points.empty()) {
        m_points.push_back(point);
        m_pending = false;
        return;
    }
    const QPoint step = point - m_points.back();
    // A vertex next to the last one would only make the line wiggle by a pixel, and a wide
    // line costs by its vertices: it waits until the line moves on or ends.
    if (std::abs(step.x()) <= 1 && std::abs(step.y()) <= 1) {
        // The distance is taken from the last stored vertex, so small steps add up: after (0, 0),
        // the point (1, 0) waits, and (2, 0) is stored and replaces it.
        m_pendingPoint = point;
        m_pending = step != QPoint(0, 0);
        return;
    }
    m_points.push_back(point);
    m_pending = false;
}

void TrackPolyline::Start(const ExactPixel& pixel, int index)
{
    Finish();
    // Kept even for a point outside the box, because the next segment may enter from there.
    m_last = pixel;
    m_lastIndex = index;
    if (!Inside(pixel))
        return;
    const QPoint rounded = RoundInside(pixel);
    Append(rounded);
    // The first point of a track is no segment's end, so it is offered here.
    if (m_pick)
        m_pick->OfferPoint({rounded.x(), rounded.y()}, index);
}

void TrackPolyline::Add(const ExactPixel& pixel, int index)
{
    const ExactPixel from = m_last;
    const int fromIndex = m_lastIndex;
    m_last = pixel;
    m_lastIndex = index;
    // Most segments of a track on screen lie inside: they need no clipping, and only their end
    // is new.
    if (Inside(from) && Inside(pixel)) {
        const QPoint end = RoundInside(pixel);
        if (m_points.empty())
            Append(RoundInside(from));
        Append(end);
        if (m_pick) {
            m_pick->OfferSegment(from, pixel, fromIndex, index);
            m_pick->OfferPoint({end.x(), end.y()}, index);
        }
        return;
    }
    TVector2<double> a(from.first, from.second);
    TVector2<double> b(pixel.first, pixel.second);
    const TAABox2<double> box(TVector2<double>(m_clip[0], m_clip[1]),
                              TVector2<double>(m_clip[2], m_clip[3]));
    // The ends are read back from a and b below as those of the visible part.
    const int code = ClipLine(box, a, b);
    if (code == INTXN_NONE)
        return;
    const QPoint start = RoundInside({a.x, a.y});
    const QPoint end = RoundInside({b.x, b.y});
    if (code == INTXN_INSIDE || code == INTXN_ENTERS) {
        if (code == INTXN_ENTERS || m_points.empty())
            Append(start);
        Append(end);
    } else {
        // A segment that leaves begins at a vertex the piece already has; one that crosses has
        // both ends outside and needs its own start.
        if (code == INTXN_CROSSES)
            Append(start);
        Append(end);
        Finish();
    }
    if (!m_pick)
        return;
    m_pick->OfferSegment({a.x, a.y}, {b.x, b.y}, fromIndex, index);
    // The end of a leaving or crossing segment is a cut at the box's edge and no track point, so
    // it is not offered as one.
    if (code == INTXN_INSIDE || code == INTXN_ENTERS)
        m_pick->OfferPoint({end.x(), end.y()}, index);
}

void TrackPolyline::Finish()
{
    if (m_pending)
        m_points.push_back(m_pendingPoint);
    m_pending = false;
    // A piece can be a single vertex, as when Start is followed by Finish, so the callback must
    // cope with one point.
    if (!m_points.empty()) {
        m_flush(m_points);
        m_points.clear();
    }
}
