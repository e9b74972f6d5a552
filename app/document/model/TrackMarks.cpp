// Filter marks written into a track in place: made ready where the filter ran, written on the
// GUI thread with the values recalculated only around the points that turned filtered.
#include <algorithm>
#include <iterator>

#include "app/document/model/Track.h"

namespace {

// What the time check of a full update asks before it changes anything: every valid point
// timed, none before the valid point before it.
bool TimesInOrder(const std::vector<TrackPoint>& points, const std::vector<int>& valid)
{
    const Time* previous = nullptr;
    for (int index : valid) {
        const Time& time = points[index].time;
        // Equal times pass; only a missing time or a strictly earlier one fails.
        if (time.IsNull() || (previous && time < *previous))
            return false;
        previous = &time;
    }
    return true;
}

// Indexes the points unchecked, so it relies on PrepareMarks having dropped the marks outside the
// track.
void Write(std::vector<TrackPoint>& points, const Track::IndexValues& reasons,
           const Track::IndexValues& penalties)
{
    for (const auto& reason : reasons)
        points[reason.first].SetFilterReason(reason.second);
    for (const auto& penalty : penalties)
        points[penalty.first].SetPenalty(static_cast<unsigned short>(penalty.second));
}

}  // namespace

// Leaves the track itself unchanged and collects in the result what TakeMarks later writes or
// swaps in. The marks fit only the points they were prepared from: the point count and statuses
// must stay the same until they are taken.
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
        // A point already filtered may get a new reason, but it does not change lists, so only
        // valid points count as turned. Comparing with the last entry drops repeats only when they
        // are adjacent, and the set operations below need ascending order: the reasons must come
        // sorted by index.
        if (points[reason.first].IsValid() && (turned.empty() || turned.back() != reason.first))
            turned.push_back(reason.first);
    }
    const TrackPtNav& nav = *m_record->nav;
    std::vector<int> valid;
    nav.GetValidList(valid);
    std::vector<int> stay;
    stay.reserve(valid.size());
    // The valid points that remain: valid 0, 1, 2, 4 with 2 turned leaves 0, 1, 4.
    std::set_difference(valid.begin(), valid.end(), turned.begin(), turned.end(),
                        std::back_inserter(stay));
    // Recalculating only around the turned points builds on existing values, so these must be
    // whole, the lists must cover the present points and the remaining times must be in order.
    // Otherwise a full preparation is made with the marks written into its data.
    if (!m_record->calc->IsWhole() || nav.GetTotalCount() != count || !TimesInOrder(points, stay)) {
        marks->full = Prepare(*m_record->data, [&marks](TrackData& data) {
            Write(data.points, marks->reasons, marks->penalties);
        });
        return marks;
    }
    // Without a turned point only reasons and penalties change; the lists and calculated values
    // stay as they are.
    if (turned.empty())
        return marks;
    marks->turns = true;
    marks->valid = std::move(stay);
    std::vector<int> filtered;
    nav.GetFilteredList(filtered);
    marks->filtered.reserve(filtered.size() + turned.size());
    // Turned points come from the valid ones, so the two inputs share no index and the merged list
    // is ascending without repeats.
    std::merge(filtered.begin(), filtered.end(), turned.begin(), turned.end(),
               std::back_inserter(marks->filtered));
    marks->calc = m_record->calc->MeasureMarked(turned, marks->valid, marks->filtered);
    return marks;
}

void Track::TakeMarks(Marks& marks)
{
    // The full preparation already had the marks written into it, so they are not written again.
    if (marks.full) {
        TakePrepared(*marks.full);
        return;
    }
    Write(m_record->data->points, marks.reasons, marks.penalties);
    if (!marks.turns)
        return;
    // The statuses are written first so that the new lists describe the points as they now are.
    // The navigator swaps its old lists into the marks, which makes the marks good for one use.
    m_record->nav->TakeLists(marks.valid, marks.filtered);
    m_record->calc->TakeMarked(marks.calc);
}
