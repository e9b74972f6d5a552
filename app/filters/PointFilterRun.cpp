#include "app/filters/PointFilterRun.h"

#include <algorithm>
#include <map>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/FilterReasons.h"
#include "app/document/model/Track.h"

namespace PointFilterRun {

namespace {

// How many windows go between two reports of the progress.
constexpr unsigned REPORT_EVERY = 4096;
// The longest run of bad points whose members are told apart from the points around them.
constexpr int LONGEST_RUN = 3;

bool IsAcceleration(int reason)
{
    const int code = reason % 100;
    return code == FilterReason::HIGH_BRAKE_ACCEL || code == FilterReason::HIGH_FORWARD_ACCEL ||
           code == FilterReason::HIGH_RADIAL_ACCEL;
}

// The first survivor the test rejects in a window of that length; -1 for none.
int Rejected(const Filter::Result& result, int length)
{
    return result.reason != 0 && result.index >= 0 && result.index < length ? result.index : -1;
}

// The valid points of one comparison, as positions in the track's list of valid points: the
// survivors up to the window's reach on a stack, the rest as the next position.
class Survivors
{
public:
    Survivors(size_t first, size_t end) : m_next(first), m_end(end) {}

    int Size() const { return static_cast<int>(m_kept.size() + (m_end - m_next)); }
    // Makes the first `end` survivors readable (as far as there are).
    void Reach(int end)
    {
        while (static_cast<int>(m_kept.size()) < end && m_next < m_end)
            m_kept.push_back(m_next++);
    }
    size_t At(int position) const { return m_kept[position]; }
    // Only ever a position near the stack's top.
    void Remove(int position) { m_kept.erase(m_kept.begin() + position); }

private:
    std::vector<size_t> m_kept;
    size_t m_next, m_end;
};

// The window run over the valid points of one track.
class WindowRun
{
public:
    WindowRun(const Filter::PointTest& test, const TrackI& track)
        : m_test(test),
          m_points(track.GetTrackDataI()),
          m_window(boost::make_shared<TrackData>(), -1, -1, Track::WORKING_COPY)
    {
        track.GetNav().GetValidList(m_valid);
        m_window.GetTrackData().points.reserve(WINDOW);
    }

    const std::vector<int>& Valid() const { return m_valid; }
    const std::map<int, int>& Rejected() const { return m_rejected; }

    // Judges the valid points first to end - 1 (positions in the list of valid points) as one
    // comparison; false when progress stopped it.
    bool Judge(size_t first, size_t end, const std::function<bool(double)>& progress);

private:
    // The test's answer for the survivors from start on (up to `most` of them), without those
    // from skipFrom to skipTo - 1; length gets the window's length.
    Filter::Result TestFrom(const Survivors& survivors, int start, int& length, int skipFrom = -1,
                            int skipTo = -1, int most = WINDOW);
    // Whether the survivors from start on, without those from skipFrom to skipTo - 1, pass the
    // test (a window of at least three).
    bool PassFrom(Survivors& survivors, int start, int skipFrom = -1, int skipTo = -1);
    // The position from start of the survivor to blame for the rejection of the one at
    // `failed` (but for an opening run), with the reason it leaves with; the comparison starts
    // at floor.
    int Blame(Survivors& survivors, int floor, int start, int failed, int& reason);
    // The last of up to three survivors that start the comparison and disagree with the
    // survivors after them, which agree with each other; -1 when there is none up to `last`.
    int OpeningRun(Survivors& survivors, int floor, int last);
    // Whether the survivor at position was compared across a point rejected before it, and
    // without it the way on agrees.
    bool ComparedAcross(Survivors& survivors, int floor, int position);
    // The test's answer for the three survivors from first on as a window.
    Filter::Result TestThree(const Survivors& survivors, int first);
    // Whether the failed survivor fails only for the way into a run of up to three after it:
    // the ways into and out of the run are out of line, and past it the failed survivor goes
    // on fine (reason gets the reason of the run's first).
    bool NextToBlame(Survivors& survivors, int failed, int& reason);
    // Whether the survivor at position follows a point rejected before it, and from it on the
    // survivors agree with each other: then they start a comparison of their own.
    bool StartsAfresh(Survivors& survivors, int position);
    // Where a comparison starts afresh at the failed survivor or, failed for an acceleration,
    // at the one after it; -1 for nowhere.
    int AfreshAt(Survivors& survivors, int failed, int reason);

    const Filter::PointTest& m_test;
    const TrackDataI& m_points;
    Track m_window;
    std::vector<int> m_valid;
    std::map<int, int> m_rejected;
    unsigned m_windows = 0;
};

Filter::Result WindowRun::TestFrom(const Survivors& survivors, int start, int& length, int skipFrom,
                                   int skipTo, int most)
{
    std::vector<TrackPoint>& copy = m_window.GetTrackData().points;
    copy.clear();
    for (int k = start; k < survivors.Size() && static_cast<int>(copy.size()) < most; ++k) {
        if (k < skipFrom || k >= skipTo)
            copy.push_back(m_points.GetTrackPoint(m_valid[survivors.At(k)]));
    }
    length = static_cast<int>(copy.size());
    m_window.Update(true);
    return m_test(m_window);
}

bool WindowRun::PassFrom(Survivors& survivors, int start, int skipFrom, int skipTo)
{
    survivors.Reach(std::max(start, skipTo) + WINDOW);
    int length = 0;
    const Filter::Result result = TestFrom(survivors, start, length, skipFrom, skipTo);
    return length >= 3 && PointFilterRun::Rejected(result, length) < 0;
}

int WindowRun::OpeningRun(Survivors& survivors, int floor, int last)
{
    for (int run = 1; run <= LONGEST_RUN && floor + run - 1 <= last; ++run) {
        if (PassFrom(survivors, floor + run))
            return floor + run - 1;
    }
    return -1;
}

bool WindowRun::ComparedAcross(Survivors& survivors, int floor, int position)
{
    const size_t at = survivors.At(position);
    return position > floor && at > 0 && m_rejected.count(m_valid[at - 1]) != 0 &&
           PassFrom(survivors, position - 1, position, position + 1);
}

Filter::Result WindowRun::TestThree(const Survivors& survivors, int first)
{
    int length = 0;
    return TestFrom(survivors, first, length, -1, -1, 3);
}

bool WindowRun::NextToBlame(Survivors& survivors, int failed, int& reason)
{
    survivors.Reach(failed + LONGEST_RUN + WINDOW);
    const int next = failed + 1;
    const int count = survivors.Size();
    if (next >= count)
        return false;
    // The way into the run is out of line: its first is rejected between the failed survivor
    // and the survivor after it (the last survivor, with no way on, is judged by its way in).
    Filter::Result entering;
    if (next + 1 < count) {
        entering = TestThree(survivors, failed);
        if (PointFilterRun::Rejected(entering, 3) != 1)
            return false;
    }
    for (int run = 1; run <= LONGEST_RUN && next + run <= count; ++run) {
        const int last = next + run - 1;
        const int after = last + 1;
        // The way out of the run is out of line too, unless the run ends the comparison.
        if (after < count && PointFilterRun::Rejected(TestThree(survivors, last - 1), 3) != 1)
            continue;
        // And past the run the failed survivor goes on fine.
        int length = 0;
        const Filter::Result past = TestFrom(survivors, failed - 1, length, next, after);
        if (PointFilterRun::Rejected(past, length) != 1) {
            if (entering.reason != 0)
                reason = entering.reason;
            return true;
        }
    }
    return false;
}

int WindowRun::Blame(Survivors& survivors, int floor, int start, int failed, int& reason)
{
    const int at = start + failed;
    if (ComparedAcross(survivors, floor, at - 1))
        return failed - 1;
    // A point is not blamed for the acceleration of the way into a point that is rejected
    // itself.
    if (IsAcceleration(reason) && NextToBlame(survivors, at, reason))
        return failed + 1;
    return failed;
}

bool WindowRun::StartsAfresh(Survivors& survivors, int position)
{
    if (position >= survivors.Size())
        return false;
    const size_t at = survivors.At(position);
    if (at == 0 || m_rejected.count(m_valid[at - 1]) == 0)
        return false;
    return PassFrom(survivors, position);
}

int WindowRun::AfreshAt(Survivors& survivors, int failed, int reason)
{
    if (StartsAfresh(survivors, failed))
        return failed;
    // An acceleration is the way on as much as the way in: the next may start afresh.
    survivors.Reach(failed + 2);
    if (IsAcceleration(reason) && StartsAfresh(survivors, failed + 1))
        return failed + 1;
    return -1;
}

bool WindowRun::Judge(size_t first, size_t end, const std::function<bool(double)>& progress)
{
    Survivors survivors(first, end);
    // Survivors before `floor` were judged in a comparison that ended there.
    int floor = 0;
    int start = 0;
    for (;;) {
        if (++m_windows % REPORT_EVERY == 0 && progress &&
            !progress(static_cast<double>(first + start) / std::max<size_t>(m_valid.size(), 1)))
            return false;
        survivors.Reach(start + WINDOW);
        int length = 0;
        const Filter::Result result = TestFrom(survivors, start, length);
        const int failed = PointFilterRun::Rejected(result, length);
        if (failed >= 0) {
            const int opening = start == floor ? OpeningRun(survivors, floor, start + failed) : -1;
            const int afresh =
                opening < 0 ? AfreshAt(survivors, start + failed, result.reason) : -1;
            if (afresh >= 0) {
                floor = start = afresh;
                continue;
            }
            int reason = result.reason;
            const int blamed =
                opening >= 0 ? opening - start : Blame(survivors, floor, start, failed, reason);
            m_rejected[m_valid[survivors.At(start + blamed)]] = reason;
            survivors.Remove(start + blamed);
            start = std::max(start - 1, floor);
            continue;
        }
        // The window has reached the last survivor: a comparison of exactly five valid points
        // is judged in one window.
        if (survivors.Size() <= start + WINDOW)
            return true;
        ++start;
    }
}

// Where the comparisons start in the list of valid points: at its first and after each gap in
// time of more than GAP_STEPS times the logging interval (the median step between valid points,
// positive steps only).
std::vector<size_t> ComparisonStarts(const TrackDataI& points, const std::vector<int>& valid)
{
    constexpr double GAP_STEPS = 5;
    std::vector<double> steps(valid.size() > 1 ? valid.size() - 1 : 0);
    for (size_t k = 1; k < valid.size(); ++k)
        steps[k - 1] =
            (points.GetTrackPoint(valid[k]).time - points.GetTrackPoint(valid[k - 1]).time)
                .GetInSeconds();
    std::vector<double> positive;
    for (double step : steps) {
        if (step > 0)
            positive.push_back(step);
    }
    std::vector<size_t> starts{0};
    if (positive.empty())
        return starts;
    std::nth_element(positive.begin(), positive.begin() + positive.size() / 2, positive.end());
    const double gap = GAP_STEPS * positive[positive.size() / 2];
    for (size_t k = 0; k < steps.size(); ++k) {
        if (steps[k] > gap)
            starts.push_back(k + 1);
    }
    return starts;
}

}  // namespace

Marks Find(const Filter::PointTest& test, const TrackI& track,
           const std::function<bool(double)>& progress)
{
    WindowRun run(test, track);
    std::vector<size_t> starts = ComparisonStarts(track.GetTrackDataI(), run.Valid());
    starts.push_back(run.Valid().size());
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        if (!run.Judge(starts[k], starts[k + 1], progress))
            return Marks();
    }
    return Marks(run.Rejected().begin(), run.Rejected().end());
}

int Apply(TrackI& track, const Marks& marks)
{
    if (marks.empty())
        return 0;
    for (const auto& mark : marks)
        track.GetPointStatus(mark.first)->SetFilterReason(mark.second);
    track.Update(true);
    track.Reserved();
    return static_cast<int>(marks.size());
}

int Run(const Filter::PointTest& test, TrackI& track)
{
    return Apply(track, Find(test, track));
}

}  // namespace PointFilterRun
