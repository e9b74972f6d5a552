/*
 * Merges the values of several track objects on request, so that they read as one long track.
 * AddMember extends two running sums, of points and of lengths, each one entry longer than the
 * member list, with the total last. GetParams finds the member through the first sum and shifts
 * the distance by the second. The frame tick rebuilds the lengths alone, so a member whose point
 * count changes must be added again after Clear.
 */
#include "app/document/model/CalcDataGeneralX.h"

#include <algorithm>

#include "app/document/bus/FrameTick.h"

CalcDataGeneralX::CalcDataGeneralX()
{
    m_tick = ConnectFrameTick([this] { Recount(); });
}

void CalcDataGeneralX::AddMember(const CalcDataGeneralI* member, int pointCount)
{
    m_members.push_back(member);
    // A negative count is taken as 0, so that the starts never descend, as the binary search in
    // GetParams needs.
    m_starts.push_back(m_starts.back() + std::max(pointCount, 0));
    m_offsets.push_back(m_offsets.back() + member->GetLength());
}

void CalcDataGeneralX::Clear()
{
    m_members.clear();
    m_starts.assign(1, 0);
    m_offsets.assign(1, 0.0);
}

void CalcDataGeneralX::Recount()
{
    m_offsets.resize(1);
    for (const CalcDataGeneralI* member : m_members)
        m_offsets.push_back(m_offsets.back() + member->GetLength());
}

TrackBox CalcDataGeneralX::GetValidBox() const
{
    TrackBox box;
    for (const CalcDataGeneralI* member : m_members)
        UniteBoundingBoxes(box, member->GetValidBox());
    return box;
}

TrackBox CalcDataGeneralX::GetFilteredBox() const
{
    TrackBox box;
    for (const CalcDataGeneralI* member : m_members)
        UniteBoundingBoxes(box, member->GetFilteredBox());
    return box;
}

float CalcDataGeneralX::GetMaxSpeed() const
{
    float speed = 0;
    for (const CalcDataGeneralI* member : m_members)
        speed = std::max(speed, member->GetMaxSpeed());
    return speed;
}

float CalcDataGeneralX::GetMinAcceleration() const
{
    float acceleration = 0;
    for (const CalcDataGeneralI* member : m_members)
        acceleration = std::min(acceleration, member->GetMinAcceleration());
    return acceleration;
}

float CalcDataGeneralX::GetMaxAcceleration() const
{
    float acceleration = 0;
    for (const CalcDataGeneralI* member : m_members)
        acceleration = std::max(acceleration, member->GetMaxAcceleration());
    return acceleration;
}

CalcTrackParams CalcDataGeneralX::GetParams(int index) const
{
    if (index < m_starts.front() || index >= m_starts.back())
        return CalcTrackParams();
    // The member before the first start beyond index; members without points share their start
    // with the member after them, so this one has points.
    const size_t member =
        std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin() - 1;
    // With members of 3, 0 and 2 points the starts are 0, 3, 3, 5: index 3 gives member 2 and its
    // point 0.
    CalcTrackParams params = m_members[member]->GetParams(index - m_starts[member]);
    params.distanceFromStart += m_offsets[member];
    return params;
}
