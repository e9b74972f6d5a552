#include "app/document/model/CalculatedData.h"

#include <algorithm>

#include "app/document/bus/FrameTick.h"
#include "app/document/model/TrackLeg.h"

namespace {

// Where a point is measured from and to.
struct Neighbours
{
    int previous;
    int next;
    bool hasPrevious;
    bool hasNext;
};

}  // namespace

CalculatedData::CalculatedData(const boost::shared_ptr<const TrackPtNavI>& nav,
                               const boost::shared_ptr<const TrackData>& data, bool calculate,
                               TickJoin join)
    : m_nav(nav), m_data(data)
{
    if (calculate)
        RecalculateAll();
    if (join == JOIN_TICK)
        JoinFrameTick();
}

void CalculatedData::JoinFrameTick()
{
    m_tick = ConnectFrameTick([this] { OnFrameTick(); });
}

void CalculatedData::Recalculate(int first, int last)
{
    const int count = m_data->GetPointCount();
    if (first < 0)
        first = 0;
    if (last >= count || last < 0)
        last = count - 1;
    const bool full = first == 0 && last == count - 1;
    if (full || m_params.size() != static_cast<size_t>(count)) {
        ResetAll(count);
        CalculateRange(0, count - 1, true);
        return;
    }
    if (first > last)
        return;
    m_pending = std::min(m_pending + 1, 2);
    CalculateRange(first, last, false);
}

void CalculatedData::ResetAll(int count)
{
    m_params.assign(count, CalcTrackParams());
    m_minimum = m_maximum = CalcTrackParams();
    m_validBox = m_filteredBox = TrackBox();
    m_pending = 0;
}

void CalculatedData::CalculateRange(int first, int last, bool full)
{
    const std::vector<TrackPoint>& points = m_data->points;
    const int lastIndex = static_cast<int>(points.size()) - 1;
    int previousValid = m_nav->GetPrev(first, TrackPtNavI::VALID);
    int nextValid = m_nav->GetNext(first, TrackPtNavI::VALID);
    TrackLegCache legs(points);
    double distance = 0;
    for (int i = first; i <= last; ++i) {
        const TrackPoint& point = points[i];
        Neighbours around{std::max(i - 1, 0), std::min(i + 1, lastIndex), i > 0, i < lastIndex};
        if (point.IsValid()) {
            if (nextValid >= 0 && i >= nextValid)
                nextValid = m_nav->GetNext(i, TrackPtNavI::VALID);
            // With no valid point before it the point has no leg, however far a filtered
            // neighbour lies.
            around.previous = previousValid >= 0 ? previousValid : i;
            around.hasPrevious = previousValid >= 0;
            around.next = nextValid >= 0 ? nextValid : around.next;
            around.hasNext = nextValid >= 0;
            previousValid = i;
        }
        CalcTrackParams& params = m_params[i];
        // Without a previous point the leg starts at the point itself: no length, speed or
        // heading.
        const TrackLeg in = legs.Get(around.previous, i);
        SetLegValues(in, params);
        if (around.hasPrevious && around.hasNext) {
            const TrackLeg out = legs.Get(i, around.next);
            SetAccelerations(
                in, out, (points[around.next].time - points[around.previous].time).GetInSeconds(),
                params);
        } else {
            params.acceleration = params.accelerationSize = 0;
            params.accelerationTang = params.accelerationNorm = 0;
        }
        if (!point.IsValid()) {
            if (full)
                m_filteredBox.Add(point);
            continue;
        }
        Widen(params);
        if (full) {
            distance += params.legLength;
            params.distanceFromStart = distance;
            m_validBox.Add(point);
        }
    }
}

void CalculatedData::Widen(const CalcTrackParams& params)
{
    m_maximum.legLength = std::max(m_maximum.legLength, params.legLength);
    m_maximum.speed = std::max(m_maximum.speed, params.speed);
    m_maximum.acceleration = std::max(m_maximum.acceleration, params.accelerationSize);
    m_minimum.legLength = std::min(m_minimum.legLength, params.legLength);
    m_minimum.acceleration = std::min(m_minimum.acceleration, params.accelerationSize);
}

void CalculatedData::RemoveParams(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_params.size())
        return;
    m_params.erase(m_params.begin() + index);
}

void CalculatedData::TakeValues(CalculatedData& other)
{
    m_params.swap(other.m_params);
    std::swap(m_validBox, other.m_validBox);
    std::swap(m_filteredBox, other.m_filteredBox);
    std::swap(m_minimum, other.m_minimum);
    std::swap(m_maximum, other.m_maximum);
    m_pending = 0;
}

double CalculatedData::GetLength() const
{
    const int last = m_nav->GetLastValid();
    if (last < 0 || static_cast<size_t>(last) >= m_params.size())
        return 0;
    return m_params[last].distanceFromStart;
}

CalcTrackParams CalculatedData::GetParams(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_params.size())
        return CalcTrackParams();
    return m_params[index];
}

const CalcTrackParams* CalculatedData::GetParamsBlock(int first, int last) const
{
    if (first < 0 || last < first || static_cast<size_t>(last) >= m_params.size())
        return nullptr;
    return &m_params[static_cast<size_t>(first)];
}

void CalculatedData::OnFrameTick()
{
    if (m_pending <= 0)
        return;
    if (--m_pending == 0)
        RecalculateAll();
}
