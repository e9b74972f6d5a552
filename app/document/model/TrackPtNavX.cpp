/*
 * Joins the navigators of several members into one index space by keeping, for each member, the
 * global index and the valid ordinal at which it starts. AddMember appends a member at the running
 * totals. A query finds the member by binary search, asks it with a local index or ordinal and
 * adds the start back to the answer. The starts are snapshots of the members' counts, so Recount
 * has to run after those change and before the next query.
 */
#include "app/document/model/TrackPtNavX.h"

#include <algorithm>

#include "core/HugePages.h"

void TrackPtNavX::AddMember(const TrackPtNavI* nav)
{
    Member member;
    member.nav = nav;
    member.start = m_count;
    member.validStart = m_validCount;
    member.validCount = nav->GetValidCount();
    member.filteredCount = nav->GetFilteredCount();
    member.count = member.validCount + member.filteredCount;
    m_members.push_back(member);
    m_count += member.count;
    m_validCount += member.validCount;
    m_filteredCount += member.filteredCount;
}

void TrackPtNavX::Recount()
{
    std::vector<Member> members;
    // The list is moved aside first because Clear empties it; adding the same navigators again
    // reads their present counts and lays out new starts.
    members.swap(m_members);
    Clear();
    for (const Member& member : members)
        AddMember(member.nav);
}

void TrackPtNavX::Clear()
{
    m_members.clear();
    m_count = m_validCount = m_filteredCount = 0;
}

int TrackPtNavX::LastMemberAtOrBefore(int value, int Member::*start) const
{
    // A member that adds nothing to the count shares its start with the member after it, so the
    // last one starting at or before value holds it.
    const auto after = std::upper_bound(
        m_members.begin(), m_members.end(), value,
        [start](int wanted, const Member& member) { return wanted < member.*start; });
    return static_cast<int>(after - m_members.begin()) - 1;
}

int TrackPtNavX::FindMember(int index) const
{
    if (index < 0 || index >= m_count)
        return -1;
    return LastMemberAtOrBefore(index, &Member::start);
}

int TrackPtNavX::FindMemberByOrdinal(int ordinal) const
{
    if (ordinal < 0 || ordinal >= m_validCount)
        return -1;
    return LastMemberAtOrBefore(ordinal, &Member::validStart);
}

int TrackPtNavX::GetValidByOrdinal(int ordinal) const
{
    const int m = FindMemberByOrdinal(ordinal);
    if (m < 0)
        return -1;
    const Member& member = m_members[m];
    const int local = member.nav->GetValidByOrdinal(ordinal - member.validStart);
    return local >= 0 ? local + member.start : -1;
}

int TrackPtNavX::GetFirstValid() const
{
    return GetValidByOrdinal(0);
}

int TrackPtNavX::GetLastValid() const
{
    return m_validCount > 0 ? GetValidByOrdinal(m_validCount - 1) : -1;
}

int TrackPtNavX::GetValidOrdinalFrom(int index) const
{
    if (m_validCount <= 0)
        return -1;
    if (index < 0)
        return 0;
    // Negative indexes are already answered, so no member here means an index past the end.
    const int m = FindMember(index);
    if (m < 0)
        return m_validCount;
    // A member without valid points answers -1; the next valid point then is the first one of
    // the members after it, whose ordinal is this member's valid start.
    const Member& member = m_members[m];
    const int local = member.nav->GetValidOrdinalFrom(index - member.start);
    // A local answer equal to the member's valid count is right as well: it adds up to the ordinal
    // of the first valid point in the members after it.
    return member.validStart + std::max(local, 0);
}

int TrackPtNavX::GetNext(int index, int kind) const
{
    if (m_count <= 0 || index >= m_count)
        return -1;
    // For the members after the first one asked, the local index is negative, which a navigator
    // answers with its first point of the kind. With members of 3 and 2 points, the next of index
    // 2 is none in the first; the second is asked with -1, answers 0, and the result is 3.
    for (int m = FindMember(std::max(index, 0)); m >= 0 && m < GetMemberCount(); ++m) {
        const Member& member = m_members[m];
        const int local = member.nav->GetNext(index - member.start, kind);
        if (local >= 0)
            return local + member.start;
    }
    return -1;
}

int TrackPtNavX::GetPrev(int index, int kind) const
{
    if (m_count <= 0)
        return -1;
    // Going back, the local index lies at or past the end of each earlier member, which therefore
    // answers with its last point of the kind. An index of 0 or less finds nothing.
    for (int m = FindMember(std::min(index, m_count - 1)); m >= 0; --m) {
        const Member& member = m_members[m];
        const int local = member.nav->GetPrev(index - member.start, kind);
        if (local >= 0)
            return local + member.start;
    }
    return -1;
}

void TrackPtNavX::GatherList(std::vector<int>& out, bool valid) const
{
    out.clear();
    ReserveHuge(out, static_cast<std::size_t>(valid ? m_validCount : m_filteredCount));
    std::vector<int> local;
    for (const Member& member : m_members) {
        if (valid)
            member.nav->GetValidList(local);
        else
            member.nav->GetFilteredList(local);
        // Members are visited in the order of their starts, so the joined list stays ascending
        // without sorting.
        for (int index : local)
            out.push_back(index + member.start);
    }
}

void TrackPtNavX::GetValidList(std::vector<int>& out) const
{
    GatherList(out, true);
}

void TrackPtNavX::GetFilteredList(std::vector<int>& out) const
{
    GatherList(out, false);
}
