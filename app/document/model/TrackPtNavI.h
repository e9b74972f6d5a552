#pragma once

#include <vector>

// Valid and filtered points of one track object. Indexes are the object's point indexes; -1
// means none. Kinds: 0 any point, 1 valid points, 2 filtered points.
//
// Next and previous accept any index: an index before the start asks from the first point on,
// one past the end from the last point back, so the answer is always a point of the track or
// -1. They read the points' current status; the counts, lists and ordinals are as of the
// navigator's last rebuild.
class TrackPtNavI
{
public:
    enum Kind
    {
        ANY = 0,
        VALID = 1,
        FILTERED = 2
    };

    virtual ~TrackPtNavI() = default;

    virtual int GetFirstValid() const = 0;
    virtual int GetLastValid() const = 0;
    // The nearest point of the kind after (before) index.
    virtual int GetNext(int index, int kind) const = 0;
    virtual int GetPrev(int index, int kind) const = 0;
    // The ordinal of the first valid point at or after index: the valid count when there is
    // none, -1 when no point is valid.
    virtual int GetValidOrdinalFrom(int index) const = 0;
    // The index of the valid point of that ordinal; -1 when there is none.
    virtual int GetValidByOrdinal(int ordinal) const = 0;
    virtual int GetValidCount() const = 0;
    virtual int GetFilteredCount() const = 0;
    virtual int GetTotalCount() const = 0;
    // Replace the vector's contents with the indexes, ascending.
    virtual void GetValidList(std::vector<int>& out) const = 0;
    virtual void GetFilteredList(std::vector<int>& out) const = 0;
};
