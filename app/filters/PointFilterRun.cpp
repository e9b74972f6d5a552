#include "app/filters/PointFilterRun.h"

#include <algorithm>
#include <map>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"

namespace PointFilterRun {

namespace {

// How many windows go between two reports of the progress.
constexpr unsigned REPORT_EVERY = 4096;

// The valid points still in the run: the survivors up to the window's end on a stack, the
// rest as a position in the track's list of valid points.
class Survivors
{
public:
    explicit Survivors(std::vector<int> valid) : m_valid(std::move(valid)) {}

    int Size() const { return static_cast<int>(m_kept.size() + (m_valid.size() - m_next)); }
    // Makes the first `end` survivors readable (as far as there are).
    void Reach(int end)
    {
        while (static_cast<int>(m_kept.size()) < end && m_next < m_valid.size())
            m_kept.push_back(m_valid[m_next++]);
    }
    int At(int position) const { return m_kept[position]; }
    // Only ever a position inside the window, so near the stack's top.
    void Remove(int position) { m_kept.erase(m_kept.begin() + position); }

private:
    std::vector<int> m_valid;
    size_t m_next = 0;
    std::vector<int> m_kept;
};

void Fill(const TrackDataI& points, const Survivors& survivors, int start, int length,
          Track& window)
{
    std::vector<TrackPoint>& copy = window.GetTrackData().points;
    copy.clear();
    for (int k = start; k < start + length; ++k)
        copy.push_back(points.GetTrackPoint(survivors.At(k)));
    window.Update(true);
}

}  // namespace

Marks Find(const Filter::PointTest& test, const TrackI& track,
           const std::function<bool(double)>& progress)
{
    std::vector<int> valid;
    track.GetNav().GetValidList(valid);
    Survivors survivors(std::move(valid));
    const TrackDataI& points = track.GetTrackDataI();
    Track window(boost::make_shared<TrackData>(), -1, -1, Track::WORKING_COPY);
    window.GetTrackData().points.reserve(WINDOW);
    std::map<int, int> rejected;
    int start = 0;
    for (unsigned windows = 1;; ++windows) {
        if (windows % REPORT_EVERY == 0 && progress &&
            !progress(static_cast<double>(start) / survivors.Size()))
            return Marks();
        survivors.Reach(start + WINDOW);
        const int length = std::min(start + WINDOW, survivors.Size()) - start;
        Fill(points, survivors, start, length, window);
        const Filter::Result result = test(window);
        if (result.reason != 0 && result.index >= 0 && result.index < length) {
            rejected[survivors.At(start + result.index)] = result.reason;
            survivors.Remove(start + result.index);
            start = std::max(start - 1, 0);
            continue;
        }
        // The window has reached the last survivor: a track of exactly five valid points is
        // judged in one window.
        if (survivors.Size() <= start + WINDOW)
            break;
        ++start;
    }
    return Marks(rejected.begin(), rejected.end());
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
