#pragma once

#include <vector>

#include "app/document/model/TrackPtNavI.h"

// The navigator of a file or folder: its members' navigators, in member order, as one index
// space. It answers as one navigator over the members' points laid end to end would.
//
// The members' counts are taken when a member is added and again by Recount; after a member's
// points change, Recount before asking. Members are not owned and must outlive this object or
// the next Clear. A member is found by binary search; members without points never hold an
// index.
class TrackPtNavX : public TrackPtNavI
{
public:
    TrackPtNavX() = default;

    // Counts the member in after the ones before it.
    void AddMember(const TrackPtNavI* member);
    void Recount();
    void Clear();

    int GetMemberCount() const { return static_cast<int>(m_members.size()); }
    // The member that holds the global index, -1 when none does.
    int FindMember(int index) const;
    // The global index of a member's first point.
    int GetMemberStart(int member) const { return m_members[member].start; }

    int GetFirstValid() const override;
    int GetLastValid() const override;
    int GetNext(int index, int kind) const override;
    int GetPrev(int index, int kind) const override;
    int GetValidOrdinalFrom(int index) const override;
    int GetValidByOrdinal(int ordinal) const override;
    int GetValidCount() const override { return m_validCount; }
    int GetFilteredCount() const override { return m_filteredCount; }
    int GetTotalCount() const override { return m_validCount + m_filteredCount; }
    void GetValidList(std::vector<int>& out) const override;
    void GetFilteredList(std::vector<int>& out) const override;

private:
    struct Member
    {
        const TrackPtNavI* nav;
        int start;       // global index of its first point
        int validStart;  // ordinal of its first valid point among the composite's
        int count;
        int validCount;
        int filteredCount;
    };

    // The member whose start (global or valid ordinal) is the last at or before value.
    int LastMemberAtOrBefore(int value, int Member::*start) const;
    int FindMemberByOrdinal(int ordinal) const;
    // The lists of the members, each index moved by its member's start.
    void GatherList(std::vector<int>& out, bool valid) const;

    std::vector<Member> m_members;
    int m_count = 0;
    int m_validCount = 0;
    int m_filteredCount = 0;
};
