/*
 * Keeps the valid and the filtered point indices of one segment in two ascending lists and answers
 * navigation questions from them. Rebuild sorts each point into one of the lists, while TakeLists
 * swaps in lists made elsewhere. Counts, ordinals and the first and last valid point come from the
 * lists. GetNext and GetPrev instead scan the points' present status and use the lists only to
 * stop early, so the lists must be renewed after a status or count change for all answers to
 * agree.
 */
#include "app/document/model/TrackPtNav.h"

#include <algorithm>

#include "core/HugePages.h"

TrackPtNav::TrackPtNav(const boost::shared_ptr<const TrackData>& data) : m_data(data)
{
    Rebuild();
}

void TrackPtNav::Rebuild()
{
    const std::vector<TrackPoint>& points = m_data->points;
    m_valid.clear();
    m_filtered.clear();
    m_valid.reserve(points.size());
    m_filtered.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        (points[i].IsValid() ? m_valid : m_filtered).push_back(static_cast<int>(i));
    m_count = static_cast<int>(points.size());
}

void TrackPtNav::GetValidList(std::vector<int>& out) const
{
    // Reserving comes before the assignment, which then fills this memory instead of allocating
    // its own.
    ReserveHuge(out, m_valid.size());
    out = m_valid;
}

void TrackPtNav::GetFilteredList(std::vector<int>& out) const
{
    ReserveHuge(out, m_filtered.size());
    out = m_filtered;
}

void TrackPtNav::TakeLists(TrackPtNav& other)
{
    m_valid.swap(other.m_valid);
    m_filtered.swap(other.m_filtered);
    std::swap(m_count, other.m_count);
}

void TrackPtNav::TakeLists(std::vector<int>& valid, std::vector<int>& filtered)
{
    m_valid.swap(valid);
    m_filtered.swap(filtered);
    // Must follow the swaps, since the total is the sum of the two list sizes.
    m_count = GetTotalCount();
}

int TrackPtNav::GetFirstValid() const
{
    return m_valid.empty() ? -1 : m_valid.front();
}

int TrackPtNav::GetLastValid() const
{
    return m_valid.empty() ? -1 : m_valid.back();
}

int TrackPtNav::ScanLimit() const
{
    // The points may have grown or shrunk since the last rebuild; the smaller count keeps the
    // scans inside both.
    return std::min(m_count, m_data->GetPointCount());
}

int TrackPtNav::ScanUp(int index, bool valid) const
{
    const std::vector<TrackPoint>& points = m_data->points;
    for (int i = std::max(index, 0); i < ScanLimit(); ++i) {
        if (points[i].IsValid() == valid)
            return i;
    }
    return -1;
}

int TrackPtNav::ScanDown(int index, bool valid) const
{
    const std::vector<TrackPoint>& points = m_data->points;
    for (int i = std::min(index, ScanLimit() - 1); i >= 0; --i) {
        if (points[i].IsValid() == valid)
            return i;
    }
    return -1;
}

int TrackPtNav::GetNext(int index, int kind) const
{
    if (m_count <= 0 || index >= m_count - 1)
        return -1;
    // Any index before the start leads to point 0: for -5 the maximum of -4 and 0 is taken.
    const int from = std::max(index + 1, 0);
    switch (kind) {
        case VALID:
            // At or past the last listed valid point the answer is known without scanning the rest
            // of the track.
            if (m_valid.empty() || index >= m_valid.back())
                return -1;
            return ScanUp(from, true);
        case FILTERED:
            return m_filtered.empty() ? -1 : ScanUp(from, false);
        default:
            return from;
    }
}

int TrackPtNav::GetPrev(int index, int kind) const
{
    if (m_count <= 0 || index <= 0)
        return -1;
    // An index past the end starts from the last point: with 5 points, index 9 gives 4.
    const int from = std::min(index - 1, m_count - 1);
    switch (kind) {
        case VALID:
            if (m_valid.empty() || m_valid.front() >= index)
                return -1;
            return ScanDown(from, true);
        case FILTERED:
            return m_filtered.empty() ? -1 : ScanDown(from, false);
        default:
            return from;
    }
}

int TrackPtNav::GetValidOrdinalFrom(int index) const
{
    if (m_valid.empty())
        return -1;
    // With valid points 1, 4 and 7, index 5 gives ordinal 2, and index 8 gives 3, the valid count.
    return static_cast<int>(std::lower_bound(m_valid.begin(), m_valid.end(), index) -
                            m_valid.begin());
}

int TrackPtNav::GetValidByOrdinal(int ordinal) const
{
    if (ordinal < 0 || ordinal >= GetValidCount())
        return -1;
    return m_valid[ordinal];
}
