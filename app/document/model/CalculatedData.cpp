/*
 * Measures one record per track point and keeps them with the boxes and extremes drawn from them.
 * A full recalculation rebuilds everything; a partial one overwrites the records of a range and
 * leaves distances and boxes to a full one that the frame tick starts a little later. For marks
 * not yet written, MeasureMarked works out the outcome without touching the object, and TakeMarked
 * puts it in place once the points carry those marks. The records run parallel to the points, so
 * Recalculate rebuilds them all when the counts differ.
 */
#include "app/document/model/CalculatedData.h"

#include <algorithm>

#include "app/document/bus/FrameTick.h"
#include "app/document/model/CalcRecords.h"
#include "core/HugePages.h"

namespace {

// The points' validity as the navigator tells it.
struct NavValidity
{
    // Validity comes from the points but the neighbours from the navigator, so the navigator must
    // know the points' current marks before anything is measured.
    const TrackPtNavI& nav;
    const std::vector<TrackPoint>& points;

    bool IsValid(int index) const { return points[index].IsValid(); }
    int Prev(int index) const { return nav.GetPrev(index, TrackPtNavI::VALID); }
    int Next(int index) const { return nav.GetNext(index, TrackPtNavI::VALID); }
};

// The validity of the points once marked, from the ascending list of those that will be valid.
struct ListValidity
{
    // Must ascend, as the lookups are binary searches. With 2, 5, 9, Prev(5) is 2 and Next(5) is
    // 9, since an index never finds itself; Prev(2) and Next(9) are -1.
    const std::vector<int>& valid;

    bool IsValid(int index) const { return std::binary_search(valid.begin(), valid.end(), index); }
    int Prev(int index) const
    {
        const auto found = std::lower_bound(valid.begin(), valid.end(), index);
        return found == valid.begin() ? -1 : *(found - 1);
    }
    int Next(int index) const
    {
        const auto found = std::upper_bound(valid.begin(), valid.end(), index);
        return found == valid.end() ? -1 : *found;
    }
};

void WidenExtremes(CalcTrackParams& minimum, CalcTrackParams& maximum,
                   const CalcTrackParams& params)
{
    maximum.legLength = std::max(maximum.legLength, params.legLength);
    maximum.speed = std::max(maximum.speed, params.speed);
    maximum.acceleration = std::max(maximum.acceleration, params.accelerationSize);
    minimum.legLength = std::min(minimum.legLength, params.legLength);
    minimum.acceleration = std::min(minimum.acceleration, params.accelerationSize);
}

// A partial recalculation leaves the distance from start for the full one.
void KeepDistance(CalcTrackParams& record, const CalcTrackParams& measured)
{
    const double distance = record.distanceFromStart;
    record = measured;
    record.distanceFromStart = distance;
}

}  // namespace

CalculatedData::CalculatedData(const boost::shared_ptr<const TrackPtNavI>& nav,
                               const boost::shared_ptr<const TrackData>& data, bool calculate,
                               TickJoin join)
    : m_nav(nav), m_data(data)
{
    if (calculate)
        RecalculateAll();
    // The countdown to the full recalculation runs on the frame tick, so without joining, a
    // partial one is not completed by itself.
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
    // A negative last means up to the last point. An empty track ends with 0 and -1 here, which
    // counts as full and clears the records.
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
    // Ticks until the full recalculation, capped at 2 so that a burst of changes does not delay it
    // further once the changes stop.
    m_pending = std::min(m_pending + 1, 2);
    CalculateRange(first, last, false);
}

// The records are appended as they are measured, into the memory they had: never filled first
// only to be overwritten.
void CalculatedData::ResetAll(int count)
{
    m_params.clear();
    m_params.reserve(count);
    m_minimum = m_maximum = CalcTrackParams();
    m_validBox = m_filteredBox = TrackBox();
    m_pending = 0;
}

void CalculatedData::CalculateRange(int first, int last, bool full)
{
    const std::vector<TrackPoint>& points = m_data->points;
    const NavValidity validity{*m_nav, points};
    if (!full) {
        MeasureRecords(points, validity, first, last,
                       [this](int i, bool valid, const CalcTrackParams& measured) {
                           KeepDistance(m_params[i], measured);
                           // The extremes can only widen here: a former peak that no record
                           // reaches any more stays until the full recalculation.
                           if (valid)
                               Widen(measured);
                       });
        return;
    }
    double distance = 0;
    MeasureRecords(points, validity, first, last,
                   [&](int i, bool valid, CalcTrackParams& measured) {
                       // A filtered point adds nothing and keeps the distance 0 from
                       // MeasureRecords: valid legs of 0, 10 and 5 with a filtered point before
                       // the last give 0, 10, 0, 15.
                       if (valid) {
                           Widen(measured);
                           distance += measured.legLength;
                           measured.distanceFromStart = distance;
                           m_validBox.Add(points[i]);
                       } else {
                           m_filteredBox.Add(points[i]);
                       }
                       m_params.push_back(measured);
                   });
}

void CalculatedData::Widen(const CalcTrackParams& params)
{
    WidenExtremes(m_minimum, m_maximum, params);
}

void CalculatedData::RemoveParams(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_params.size())
        return;
    // Keeps the later records in step with their points. The neighbours' records, the boxes and
    // the extremes stay as they were until a recalculation.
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

bool CalculatedData::IsWhole() const
{
    return m_pending == 0 && m_params.size() == static_cast<size_t>(m_data->GetPointCount());
}

CalculatedData::Marked CalculatedData::MeasureMarked(const std::vector<int>& turned,
                                                     const std::vector<int>& valid,
                                                     const std::vector<int>& filtered) const
{
    Marked marked;
    const int last = m_data->GetPointCount() - 1;
    const ListValidity validity{valid};
    // A point that turns filtered changes the records from the valid point before it to the
    // valid point after it: their neighbours, and its own.
    for (int index : turned) {
        // The turned indices must ascend, as only the latest run is compared. With 0, 1, 4, 5, 9
        // valid out of ten points, turned 2 gives 1 to 4 and turned 7 gives 5 to 9; the two touch
        // and become one run, 1 to 9.
        const int from = std::max(validity.Prev(index), 0);
        const int to = validity.Next(index) < 0 ? last : validity.Next(index);
        if (!marked.runs.empty() && from <= marked.runs.back().second + 1)
            marked.runs.back().second = std::max(marked.runs.back().second, to);
        else
            marked.runs.emplace_back(from, to);
    }
    size_t measured = 0;
    for (const auto& run : marked.runs)
        measured += static_cast<size_t>(run.second - run.first + 1);
    // Marks spread over a long track join into runs over most of it: grown by doubling, the
    // records would be copied over and over, into fresh memory each time.
    ReserveHuge(marked.records, measured);
    for (const auto& run : marked.runs)
        MeasureRecords(m_data->points, validity, run.first, run.second,
                       [&marked](int, bool, const CalcTrackParams& measured) {
                           marked.records.push_back(measured);
                       });
    // The extremes over the valid records as they will be, in the order a full recalculation
    // meets them.
    auto run = marked.runs.begin();
    size_t offset = 0;
    for (int index : valid) {
        while (run != marked.runs.end() && run->second < index) {
            offset += run->second - run->first + 1;
            ++run;
        }
        // The records of the runs lie end to end: with runs 1 to 4 and 7 to 9, index 8 has offset
        // 4 and reads record 5. Outside the runs the stored record serves, so m_params must hold
        // one per point.
        const bool inRun = run != marked.runs.end() && run->first <= index;
        const CalcTrackParams& record =
            inRun ? marked.records[offset + (index - run->first)] : m_params[index];
        WidenExtremes(marked.minimum, marked.maximum, record);
        marked.validBox.Add(m_data->points[index]);
    }
    for (int index : filtered)
        marked.filteredBox.Add(m_data->points[index]);
    return marked;
}

void CalculatedData::TakeMarked(const Marked& marked)
{
    // The points and the navigator must carry the new marks by now, as SumDistances reads both.
    // The copied records bring distance 0, which the summing from the first run on replaces for
    // valid points.
    const CalcTrackParams* record = marked.records.data();
    for (const auto& run : marked.runs) {
        for (int i = run.first; i <= run.second; ++i)
            m_params[i] = *record++;
    }
    m_validBox = marked.validBox;
    m_filteredBox = marked.filteredBox;
    m_minimum = marked.minimum;
    m_maximum = marked.maximum;
    m_pending = 0;
    if (!marked.runs.empty())
        SumDistances(marked.runs.front().first);
}

void CalculatedData::SumDistances(int first)
{
    // The valid point before first has a distance that still holds, so the sum goes on from it:
    // from 100, legs of 10 and 20 with a filtered point between them give 110, 0, 130.
    const int before = m_nav->GetPrev(first, TrackPtNavI::VALID);
    double distance = before >= 0 ? m_params[before].distanceFromStart : 0;
    const std::vector<TrackPoint>& points = m_data->points;
    for (size_t i = first; i < m_params.size(); ++i) {
        CalcTrackParams& params = m_params[i];
        if (points[i].IsValid()) {
            distance += params.legLength;
            params.distanceFromStart = distance;
        } else {
            params.distanceFromStart = 0;
        }
    }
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
    // Points into m_params, so it holds only until the records are rebuilt, removed or swapped.
    return &m_params[static_cast<size_t>(first)];
}

void CalculatedData::OnFrameTick()
{
    if (m_pending <= 0)
        return;
    // From 2, the first tick only counts down to 1 and the second recalculates; a partial change
    // in between puts the count back to 2, so the full pass waits while changes keep coming.
    if (--m_pending == 0)
        RecalculateAll();
}
