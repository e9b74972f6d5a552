/*
 * Applies changes to a segment's points and then brings two derived layers up to date in a fixed
 * order: the navigator's lists from the points' validity, then the calculated values from those
 * lists. Replacing or deleting one point recalculates only between its valid neighbours, while
 * insertions, bulk deletions and full updates redo everything. Costly updates come in two halves:
 * a Prepare method builds the result beside the track, and the matching Take method moves it into
 * the shared record. The track must not change between the halves, since the result describes the
 * points as they were.
 */
#include "app/document/model/Track.h"

#include <algorithm>
#include <iterator>

#include <boost/make_shared.hpp>

#include "app/document/model/TimeChecker.h"
#include "core/HugePages.h"

namespace {

// What the time check of a full update asks before it changes anything: every valid point
// timed, none before the valid point before it.
bool TimesInOrder(const std::vector<TrackPoint>& points, const std::vector<int>& valid)
{
    const Time* previous = nullptr;
    for (int index : valid) {
        const Time& time = points[index].time;
        // Equal times pass: 10:00, 10:00, 10:05 is in order, while 10:05, 10:00 is not. An empty
        // list passes too.
        if (time.IsNull() || (previous && time < *previous))
            return false;
        previous = &time;
    }
    return true;
}

// Indexes are used unchecked, so the pairs must already be limited to existing points, as
// PrepareMarks does. Both the full path and the in-place path write through here and so mark
// points alike.
void Write(std::vector<TrackPoint>& points, const Track::IndexValues& reasons,
           const Track::IndexValues& penalties)
{
    for (const auto& reason : reasons)
        points[reason.first].SetFilterReason(reason.second);
    for (const auto& penalty : penalties)
        points[penalty.first].SetPenalty(static_cast<unsigned short>(penalty.second));
}

}  // namespace

Track::Track() : Track(boost::make_shared<TrackData>(), -1, -1) {}

Track::Track(const boost::shared_ptr<TrackData>& data, int id, int rootId)
    : Track(data, id, rootId, true, true)
{}

Track::Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, Deferred)
    : Track(data, id, rootId, false, true)
{}

Track::Track(const PreparedSegment& prepared, int id, int rootId)
    : m_record(boost::make_shared<TrackInternal>())
{
    m_record->data = prepared.data;
    m_record->nav = prepared.nav;
    m_record->calc = prepared.calc;
    m_record->calc->JoinFrameTick();
    m_record->id = id;
    m_record->rootId = rootId;
}

Track::Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, WorkingCopy)
    : Track(data, id, rootId, true, false)
{}

Track::Track(const boost::shared_ptr<TrackData>& data, int id, int rootId, bool calculate,
             bool followTick)
    : m_record(boost::make_shared<TrackInternal>())
{
    m_record->data = data;
    // The navigator comes before the values because the calculation is constructed on it.
    m_record->nav = boost::make_shared<TrackPtNav>(data);
    m_record->calc = boost::make_shared<CalculatedData>(
        m_record->nav, data, calculate,
        followTick ? CalculatedData::JOIN_TICK : CalculatedData::JOIN_LATER);
    m_record->id = id;
    m_record->rootId = rootId;
}

bool Track::Holds(int index) const
{
    // Tests the points themselves, not the navigator's count, which can lag behind points changed
    // through GetTrackData.
    return index >= 0 && index < m_record->data->GetPointCount();
}

bool Track::GetPointEx(int index, TrackPointEx& out) const
{
    if (!Holds(index))
        return false;
    out = TrackPointEx(m_record->data->points[index], m_record->calc->GetParams(index));
    return true;
}

bool Track::GetPoint(int index, TrackPoint& out) const
{
    if (!Holds(index))
        return false;
    out = m_record->data->points[index];
    return true;
}

bool Track::GetPosition(int index, double& x, double& y, double& z) const
{
    if (!Holds(index))
        return false;
    const TVector3<double>& position = m_record->data->points[index].position;
    x = position.x;
    y = position.y;
    z = position.z;
    return true;
}

std::shared_ptr<Track::Prepared> Track::Prepare(const TrackData& points,
                                                const std::function<void(TrackData&)>& change)
{
    const auto data = boost::make_shared<TrackData>();
    data->paramsValidity = points.paramsValidity;
    data->ReservePoints(points.points.size());
    data->points.assign(points.points.begin(), points.points.end());
    // The change runs before the time check, so whatever it does to times or validity is seen by
    // the check, the lists and the values.
    change(*data);
    return Prepare(data);
}

std::shared_ptr<Track::Prepared> Track::Prepare(const boost::shared_ptr<TrackData>& points)
{
    auto prepared = std::make_shared<Prepared>();
    prepared->data = points;
    // The check comes first because it can turn points invalid, and the lists and values built
    // next depend on validity.
    TimeChecker(*points).MarkTimeErrors();
    prepared->nav = boost::make_shared<TrackPtNav>(prepared->data);
    prepared->calc = boost::make_shared<CalculatedData>(prepared->nav, prepared->data, true,
                                                        CalculatedData::JOIN_LATER);
    return prepared;
}

std::shared_ptr<Track::Prepared> Track::PrepareShifted(
    const boost::shared_ptr<TrackData>& points) const
{
    const std::vector<TrackPoint>& current = m_record->data->points;
    TimeChecker(*points).MarkTimeErrors();
    const std::vector<TrackPoint>& shifted = points->points;
    // A different size settles the matter before any element is compared, which also keeps the
    // loop within both vectors.
    bool same = shifted.size() == current.size();
    for (size_t i = 0; same && i < shifted.size(); ++i)
        same = shifted[i].IsValid() == current[i].IsValid();
    if (!same)
        return Prepare(points);
    // Leaving nav and calc null is the signal for TakePrepared to swap the points and keep the
    // track's own lists and values.
    auto prepared = std::make_shared<Prepared>();
    prepared->data = points;
    return prepared;
}

void Track::TakePrepared(Prepared& prepared)
{
    // Swaps the contents rather than the pointers, so other holders of this TrackData, navigator
    // or calculation see the new state and references from GetNav and GetCalcData stay valid. A
    // prepared object serves once: taking it again would swap the old points back.
    m_record->data->points.swap(prepared.data->points);
    if (!prepared.nav)
        return;
    m_record->nav->TakeLists(*prepared.nav);
    m_record->calc->TakeValues(*prepared.calc);
}

void Track::CompletePending()
{
    if (m_record->calc->GetPendingTicks() > 0)
        m_record->calc->RecalculateAll();
}

void Track::Update(bool full)
{
    // A partial update has nothing to do, because the single-point edits below refresh the lists
    // and values themselves.
    if (!full)
        return;
    TimeChecker(*m_record->data).MarkTimeErrors();
    Refresh();
}

void Track::Refresh()
{
    m_record->nav->Rebuild();
    m_record->calc->RecalculateAll();
}

// A changed point also affects the values of the valid point after it, so the span reaches both
// neighbours. The lists must be current before the call, as they supply the ends of the span.
void Track::RecalculateAround(int index)
{
    const TrackPtNav& nav = *m_record->nav;
    m_record->calc->Recalculate(nav.GetPrev(index, TrackPtNavI::VALID),
                                nav.GetNext(index, TrackPtNavI::VALID));
}

void Track::DeletePoint(int index)
{
    if (!Holds(index))
        return;
    std::vector<TrackPoint>& points = m_record->data->points;
    points.erase(points.begin() + index);
    m_record->nav->Rebuild();
    // Taking out the deleted point's values keeps the remaining ones aligned with the shifted
    // points; only the neighbourhood is recalculated afterwards, so a misalignment further on
    // would persist.
    m_record->calc->RemoveParams(index);
    RecalculateAround(index);
}

void Track::SetPoint(int index, const TrackPoint& point)
{
    if (!Holds(index))
        return;
    TrackPoint& target = m_record->data->points[index];
    // Read before the assignment overwrites the old state. The lists depend on validity alone, so
    // a point that keeps it needs no rebuild.
    const bool validityChanged = target.IsValid() != point.IsValid();
    target = point;
    if (validityChanged)
        m_record->nav->Rebuild();
    RecalculateAround(index);
}

void Track::InsertPoint(int index, const TrackPoint& point)
{
    std::vector<TrackPoint>& points = m_record->data->points;
    // An index equal to the size is allowed and appends.
    if (index < 0 || static_cast<size_t>(index) > points.size())
        return;
    points.insert(points.begin() + index, point);
    Refresh();
}

TrackPointStatus* Track::GetPointStatus(int index)
{
    // The pointer leads into the live vector, so it holds only until points are inserted, removed
    // or swapped. A status changed through it reaches the lists and values with the next
    // Update(true).
    return &m_record->data->GetTrackPoint(index);
}

int Track::DeleteFilteredPoints()
{
    if (m_record->nav->GetFilteredCount() == 0)
        return 0;
    std::vector<TrackPoint>& points = m_record->data->points;
    // Kept points move forward in their order: with 3 of 10 points filtered, kept stands at
    // position 7 and 3 is returned.
    const auto kept = std::remove_if(points.begin(), points.end(),
                                     [](const TrackPoint& point) { return !point.IsValid(); });
    const int removed = static_cast<int>(points.end() - kept);
    points.erase(kept, points.end());
    Refresh();
    return removed;
}

void Track::RestoreFilteredPoints()
{
    if (m_record->nav->GetFilteredCount() == 0)
        return;
    for (TrackPoint& point : m_record->data->points)
        point.SetValid();
    // A full update, not just Refresh, so that points with time errors are marked again after all
    // were set valid.
    Update(true);
}

// Filter marks written into a track in place: made ready where the filter ran, written on the
// GUI thread with the values recalculated only around the points that turned filtered.
std::shared_ptr<Track::Marks> Track::PrepareMarks(IndexValues reasons, IndexValues penalties) const
{
    auto marks = std::make_shared<Marks>();
    const std::vector<TrackPoint>& points = m_record->data->points;
    const int count = static_cast<int>(points.size());
    const auto outside = [count](const std::pair<int, int>& mark) {
        return mark.first < 0 || mark.first >= count;
    };
    reasons.erase(std::remove_if(reasons.begin(), reasons.end(), outside), reasons.end());
    penalties.erase(std::remove_if(penalties.begin(), penalties.end(), outside), penalties.end());
    marks->reasons = std::move(reasons);
    marks->penalties = std::move(penalties);
    std::vector<int> turned;
    turned.reserve(marks->reasons.size());
    for (const auto& reason : marks->reasons) {
        // Points already filtered get their new reason but do not turn. Duplicates are adjacent in
        // ascending input, so comparing with the last entry suffices: reasons for 4, 4 and 7, with
        // 7 already filtered, give only 4.
        if (points[reason.first].IsValid() && (turned.empty() || turned.back() != reason.first))
            turned.push_back(reason.first);
    }
    const TrackPtNav& nav = *m_record->nav;
    std::vector<int> valid;
    nav.GetValidList(valid);
    std::vector<int> stay;
    ReserveHuge(stay, valid.size());
    std::set_difference(valid.begin(), valid.end(), turned.begin(), turned.end(),
                        std::back_inserter(stay));
    // Order is tested on the points that stay valid: times 10, 12, 11 fail as they are, but pass
    // once the 12 is filtered.
    if (!m_record->calc->IsWhole() || nav.GetTotalCount() != count || !TimesInOrder(points, stay)) {
        marks->full = Prepare(*m_record->data, [&marks](TrackData& data) {
            Write(data.points, marks->reasons, marks->penalties);
        });
        return marks;
    }
    if (turned.empty())
        return marks;
    marks->turns = true;
    marks->valid = std::move(stay);
    std::vector<int> filtered;
    nav.GetFilteredList(filtered);
    marks->filtered.reserve(filtered.size() + turned.size());
    // The two lists are sorted and share no index, since turned points were valid until now: 2, 9
    // merged with 4 gives 2, 4, 9.
    std::merge(filtered.begin(), filtered.end(), turned.begin(), turned.end(),
               std::back_inserter(marks->filtered));
    marks->calc = m_record->calc->MeasureMarked(turned, marks->valid, marks->filtered);
    return marks;
}

void Track::TakeMarks(Marks& marks)
{
    if (marks.full) {
        // The prepared points already carry the marks, so nothing is written separately.
        TakePrepared(*marks.full);
        return;
    }
    Write(m_record->data->points, marks.reasons, marks.penalties);
    // Without a turned point only reasons and penalties differ, and the lists and values still
    // hold.
    if (!marks.turns)
        return;
    m_record->nav->TakeLists(marks.valid, marks.filtered);
    m_record->calc->TakeMarked(marks.calc);
}
