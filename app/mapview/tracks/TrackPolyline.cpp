#include "app/mapview/tracks/TrackPolyline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/CoordTransform.h"
#include "external/math/ClipLine.h"

QPoint RoundPixel(const ExactPixel& pixel)
{
    return QPoint(CoordTransform::RoundToPixel(pixel.first),
                  CoordTransform::RoundToPixel(pixel.second));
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

namespace {

// Positive when b lies counter-clockwise of a (in the pixels' axes), less than a half turn.
double Turn(const TrackPolyline::Direction& a, const TrackPolyline::Direction& b)
{
    return a.x * b.y - a.y * b.x;
}

}  // namespace

void TrackPolyline::StartSleeve()
{
    m_pending = false;
    m_sleeve = false;
    m_reach = 0.0;
}

bool TrackPolyline::Narrow(const QPoint& point)
{
    const QPoint step = point - m_points.back();
    // Pixel steps are small integers: no overflow for hypot to guard against, and it is slow.
    const double distance = std::sqrt(double(step.x() * step.x() + step.y() * step.y()));
    if (distance < m_reach - VERTEX_TOLERANCE)
        return false;
    m_reach = std::max(m_reach, distance);
    // A point next to the vertex would only make the line wiggle by a pixel.
    if (std::abs(step.x()) <= 1 && std::abs(step.y()) <= 1)
        return true;
    // The directions within the tolerance of the point span the angle whose sine is the
    // tolerance over the distance, either side of the point's own direction.
    const Direction along{step.x() / distance, step.y() / distance};
    const double sine = VERTEX_TOLERANCE / distance;
    const double cosine = std::sqrt(1.0 - sine * sine);
    const Direction right{along.x * cosine + along.y * sine, along.y * cosine - along.x * sine};
    const Direction left{along.x * cosine - along.y * sine, along.y * cosine + along.x * sine};
    if (!m_sleeve) {
        m_sleeve = true;
        m_right = right;
        m_left = left;
        return true;
    }
    // The line ends at the point itself, so its direction must pass the points before. Both
    // ranges are under a half turn wide and hold that direction, so turns compare by sign.
    if (Turn(m_right, along) < 0.0 || Turn(along, m_left) < 0.0)
        return false;
    if (Turn(m_right, right) > 0.0)
        m_right = right;
    if (Turn(left, m_left) > 0.0)
        m_left = left;
    return true;
}

void TrackPolyline::Append(const QPoint& point)
{
    m_lastAppended = point;
    if (m_points.empty()) {
        m_points.push_back(point);
        StartSleeve();
        return;
    }
    if (m_pending && point == m_pendingPoint)
        return;
    if (!m_pending && point == m_points.back())
        return;
    if (Narrow(point)) {
        m_pendingPoint = point;
        m_pending = true;
        return;
    }
    if (m_pending) {
        m_points.push_back(m_pendingPoint);
        StartSleeve();
        Append(point);
        return;
    }
    m_points.push_back(point);
    StartSleeve();
}

void TrackPolyline::Start(const ExactPixel& pixel, int index)
{
    Finish();
    m_last = pixel;
    m_lastIndex = index;
    if (!Inside(pixel))
        return;
    const QPoint rounded = RoundInside(pixel);
    Append(rounded);
    m_onLastPixel = !m_pick;
    // The first point of a track is no segment's end, so it is offered here.
    if (m_pick)
        m_pick->OfferPoint({rounded.x(), rounded.y()}, index);
}

void TrackPolyline::AddSegment(const ExactPixel& pixel, int index)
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
        if (code == INTXN_CROSSES)
            Append(start);
        Append(end);
        Finish();
    }
    if (!m_pick)
        return;
    m_pick->OfferSegment({a.x, a.y}, {b.x, b.y}, fromIndex, index);
    if (code == INTXN_INSIDE || code == INTXN_ENTERS)
        m_pick->OfferPoint({end.x(), end.y()}, index);
}

void TrackPolyline::Finish()
{
    m_onLastPixel = false;
    if (m_pending)
        m_points.push_back(m_pendingPoint);
    StartSleeve();
    if (!m_points.empty()) {
        m_flush(m_points);
        m_points.clear();
    }
}
