/*
 * Translates between list rows and point indexes and serves the points behind them. The base class
 * does the reading and caching, and its two subclasses supply the mapping, over all points or
 * valid ones only. After the track changes, Refresh must run before rows are read again, or the
 * cached point is stale.
 */
#include "app/shell/points/PtListNav.h"

#include <algorithm>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/shell/points/PointListCells.h"

PtListNavBase::PtListNavBase(const TrackTreeHolder& holder, int track)
    : m_holder(holder), m_track(track), m_object(holder.GetTrack(track))
{
    // Within a constructor this runs the base version, so Refresh must not rely on the row mapping
    // of the subclasses.
    Refresh();
}

void PtListNavBase::Refresh()
{
    m_cacheValid = false;
    m_lastRow = -1;
    m_start = Time();
    if (!m_object)
        return;
    TrackPoint first;
    const int index = m_object->GetNav().GetFirstValid();
    if (index >= 0 && m_object->GetPoint(index, first))
        m_start = first.time;
    m_timeDigits = JudgeTimeDigits();
}

int PtListNavBase::JudgeTimeDigits() const
{
    constexpr int kLeading = 2048;
    constexpr int kSpread = 2048;
    // For 1,000,000 points the step is 997952 / 2048 = 487, so about 4,100 points are read in all.
    // Up to 6143 points the step is 1 and none is skipped.
    const int count = m_object->GetNav().GetTotalCount();
    // Every one of the first points, then points spread evenly over the rest.
    const int step = std::max(1, (count - kLeading) / kSpread);
    TrackPoint point;
    for (int index = 0; index < count; index += index < kLeading ? 1 : step) {
        if (m_object->GetPoint(index, point) && PointListCells::HasFraction(point.time))
            return 2;
    }
    return 0;
}

int PtListNavBase::GetPoint(int row, TrackPointEx& out)
{
    // The flag is needed besides the row number: after Refresh m_lastRow is -1, which a request
    // for row -1 would match.
    if (!m_cacheValid || row != m_lastRow) {
        m_lastRow = row;
        m_lastCode = m_holder.GetLeafPoint(m_track, RowToIndex(row), m_cached);
        m_cacheValid = true;
    }
    if (m_lastCode != TrackTreeHolder::NO_POINT)
        out = m_cached;
    return m_lastCode;
}

int PtListNavAll::GetCount() const
{
    return m_object ? m_object->GetNav().GetTotalCount() : 0;
}

int PtListNavAll::RowToIndex(int row) const
{
    return row >= 0 && row < GetCount() ? row : -1;
}

int PtListNavAll::IndexToRow(int index) const
{
    return index;
}

int PtListNavValidOnly::GetCount() const
{
    return m_object ? m_object->GetNav().GetValidCount() : 0;
}

int PtListNavValidOnly::RowToIndex(int row) const
{
    return m_object ? m_object->GetNav().GetValidByOrdinal(row) : -1;
}

int PtListNavValidOnly::IndexToRow(int index) const
{
    if (!m_object)
        return 0;
    const int ordinal = m_object->GetNav().GetValidOrdinalFrom(index);
    // No valid point at all: no rows, so the "none follows" answer is the count, 0.
    return ordinal < 0 ? 0 : ordinal;
}
