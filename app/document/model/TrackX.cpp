/*
 * Presents the points of several members as one sequence and passes each read or change on to the
 * member that holds the index. Resolve does the translation for all of them: the navigator finds
 * the member, and its start is subtracted to get the local index. A member may itself be a
 * composite, so calls can descend several levels before they reach a segment. The navigator, the
 * calculated data and the member list are parallel and must be filled and cleared together.
 */
#include "app/document/model/TrackX.h"

#include <boost/make_shared.hpp>

TrackX::TrackX(int id, int rootId) : m_record(boost::make_shared<TrackXInternal>(id, rootId)) {}

TrackX::Place TrackX::TrackXInternal::Resolve(int index) const
{
    const int member = nav.FindMember(index);
    if (member < 0)
        return {nullptr, -1};
    // With members of 3 and 2 points, index 4 resolves to the second member and local index 1.
    return {members[member], index - nav.GetMemberStart(member)};
}

TrackPoint& TrackX::TrackXInternal::GetTrackPoint(int index)
{
    const Place place = Resolve(index);
    return place.member ? place.member->GetTrackDataI().GetTrackPoint(place.local)
                        : TrackData::Scratch();
}

const TrackPoint& TrackX::TrackXInternal::GetTrackPoint(int index) const
{
    const Place place = Resolve(index);
    const TrackI* member = place.member;
    return member ? member->GetTrackDataI().GetTrackPoint(place.local) : TrackPoint::Default();
}

bool TrackX::GetPointEx(int index, TrackPointEx& out) const
{
    const Place place = m_record->Resolve(index);
    if (!place.member || !place.member->GetPointEx(place.local, out))
        return false;
    // The member filled in a distance counted from its own first point, so it is replaced by the
    // composite's, looked up with the global index.
    out.distanceFromStart = m_record->calc.GetParams(index).distanceFromStart;
    return true;
}

bool TrackX::GetPoint(int index, TrackPoint& out) const
{
    const Place place = m_record->Resolve(index);
    return place.member && place.member->GetPoint(place.local, out);
}

bool TrackX::GetPosition(int index, double& x, double& y, double& z) const
{
    const Place place = m_record->Resolve(index);
    return place.member && place.member->GetPosition(place.local, x, y, z);
}

void TrackX::Update(bool)
{
    // Takes the counts the members report now, so a composite member has to be updated before the
    // one that contains it.
    m_record->nav.Recount();
    m_record->calc.Recount();
}

void TrackX::DeletePoint(int index)
{
    const Place place = m_record->Resolve(index);
    if (place.member)
        place.member->DeletePoint(place.local);
}

void TrackX::SetPoint(int index, const TrackPoint& point)
{
    const Place place = m_record->Resolve(index);
    if (place.member)
        place.member->SetPoint(place.local, point);
}

void TrackX::InsertPoint(int index, const TrackPoint& point)
{
    const Place place = m_record->Resolve(index);
    // An index on the border belongs to the later member: with members of 3 and 2 points,
    // inserting at 3 puts the point before the first one of the second member.
    if (place.member)
        place.member->InsertPoint(place.local, point);
}

TrackPointStatus* TrackX::GetPointStatus(int index)
{
    const Place place = m_record->Resolve(index);
    return place.member ? place.member->GetPointStatus(place.local) : &TrackData::Scratch();
}

void TrackX::AddMember(const boost::shared_ptr<TrackI>& member)
{
    // A null member is left out of all three lists, so the navigator's member numbers keep
    // matching positions in the member list.
    if (!member)
        return;
    m_record->nav.AddMember(&member->GetNav());
    m_record->calc.AddMember(&member->GetCalcData(), member->GetPointCount());
    // Only the plain pointer is kept, so the caller's shared pointer has to keep the member alive
    // until ClearMembers.
    m_record->members.push_back(member.get());
}

void TrackX::ClearMembers()
{
    m_record->members.clear();
    m_record->calc.Clear();
    m_record->nav.Clear();
}

int TrackX::GetLeafId(int index) const
{
    const Place place = m_record->Resolve(index);
    // A composite member repeats the lookup with its own local index; the descent ends at a
    // segment, which gives its own id.
    return place.member ? place.member->GetLeafId(place.local) : -1;
}

int TrackX::GetLocalIndex(int index, int leafId) const
{
    const Place place = m_record->Resolve(index);
    if (!place.member)
        return -1;
    // The member itself is compared before descending, because a segment answers -1 even for its
    // own id.
    if (place.member->GetId() == leafId)
        return place.local;
    return place.member->GetLocalIndex(place.local, leafId);
}

void TrackX::SetStartIndex(int start)
{
    m_record->start = start;
    for (TrackI* member : m_record->members) {
        // A composite member hands the start on to its own members in turn. From start 10, members
        // of 3 and 2 points get 10 and 13.
        member->SetStartIndex(start);
        start += member->GetPointCount();
    }
}
