#pragma once

#include <vector>

#include "core/TimePeriod.h"

class TrackTreeHolder;

// The time span of tree nodes: from the earliest first time to the latest last time. In mode
// VALID_ONLY a node counts from its first to its last valid point; otherwise from its first to
// its last point, read as they are (a point without time adds nothing).
class TimePeriodCollector
{
public:
    enum Mode
    {
        ALL_POINTS = 0,
        VALID_ONLY = 1
    };

    // The holder is not owned; the program's document when none is given.
    explicit TimePeriodCollector(Mode mode, const TrackTreeHolder* holder = nullptr);

    void Add(int id);
    void AddAll(const std::vector<int>& ids);
    TimePeriod GetPeriod() const { return TimePeriod(m_start, m_end); }
    // The span of that node alone.
    TimePeriod GetTimePeriod(int id) const;

private:
    Mode m_mode;
    const TrackTreeHolder& m_holder;
    Time m_start;
    Time m_end;
};
