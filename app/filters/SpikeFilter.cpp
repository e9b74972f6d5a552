#include "app/filters/SpikeFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/document/model/FilterReasons.h"
#include "app/document/model/TrackI.h"
#include "app/filters/ReceiverNoise.h"
#include "core/HugePages.h"
#include "trackbase/TrackPointMethods.h"

namespace SpikeFilter {

namespace {

constexpr double MIN_LEG_KM = 0.001;
constexpr size_t LONGEST_RUN = 3;
// How many times the receiver's noise a run lies out at least.
constexpr double RUN_NOISE_FACTOR = 3;

double Hours(const TrackPoint& from, const TrackPoint& to)
{
    return (to.time - from.time).GetInHours();
}

// The angle between two headings, folded into 0-180 so that headings on either side of north
// are as close as they look.
double AngleBetween(double heading1, double heading2)
{
    const double gap = std::fabs(heading1 - heading2);
    return std::min(gap, 360 - gap);
}

// Whether the way of km from p1 through p2 to p3 turns back at p2 (between the ways back to p1
// and on to p3) more sharply than its speed allows. Fixes in one whole second of a coarse
// logger have no speed between them.
bool TurnsTooSharply(const TrackPoint& p1, const TrackPoint& p2, const TrackPoint& p3, double km)
{
    const double hours = Hours(p1, p3);
    const double speed = hours > 0 ? std::min(km / hours, 200.0) : 0;
    return speed / 200 * 82 + 8 > AngleBetween(TrackPointMethods::GetHeading(p2, p1),
                                               TrackPointMethods::GetHeading(p2, p3));
}

}  // namespace

bool Test(const TrackPoint& p1, TrackPoint& p2, const TrackPoint& p3)
{
    const double d12 = TrackPointMethods::GetRoughDist(p1, p2);
    const double d23 = TrackPointMethods::GetRoughDist(p2, p3);
    const double d31 = TrackPointMethods::GetRoughDist(p3, p1);
    if (d12 > 10 && d23 > 10 && d31 < 1)
        p2.SetFilterReason(FilterReason::SPIKE_LONG);
    // A leg under a metre has no heading to speak of: stop jitter would otherwise turn back at
    // random.
    if (d12 < MIN_LEG_KM || d23 < MIN_LEG_KM || Hours(p1, p2) > 0.5 || Hours(p2, p3) > 0.5)
        return p2.IsValid();
    // A spike leaves the line of its neighbours and comes back to it. The point before a spike
    // turns back towards it as sharply, but one of its legs is short beside the way between
    // its neighbours, which the spike's leg makes long.
    if (std::min(d12, d23) <= d31 / 2)
        return true;
    if (TurnsTooSharply(p1, p2, p3, d12 + d23))
        p2.SetFilterReason(FilterReason::SPIKE);
    return p2.IsValid();
}

bool TestRun(const TrackPoint& before, const std::vector<TrackPoint>& run, const TrackPoint& after)
{
    if (run.size() < 2 || Hours(before, run.front()) > 0.5 || Hours(run.back(), after) > 0.5)
        return false;
    TrackPoint centre = run.front();
    TVector3<double> sum;
    double seconds = 0;
    for (const TrackPoint& point : run) {
        sum = sum + point.position;
        seconds += point.time.GetAbsSeconds();
    }
    centre.position = sum * (1.0 / run.size());
    centre.time = Time::TimeSeconds(seconds / run.size());
    const double out = TrackPointMethods::GetRoughDist(before, centre);
    const double back = TrackPointMethods::GetRoughDist(centre, after);
    const double way = TrackPointMethods::GetRoughDist(before, after);
    // It stays together, far out: its points lie closer to each other than to the way.
    for (const TrackPoint& point : run) {
        if (TrackPointMethods::GetRoughDist(point, centre) > std::min(out, back) / 2)
            return false;
    }
    // Far beyond the receiver's noise: its fixes wander out and back together, and a run asks
    // more than a single point to be taken for a spike.
    const double noiseKm = RUN_NOISE_FACTOR *
                           std::max(ReceiverNoise::Metres(before), ReceiverNoise::Metres(after)) /
                           1000;
    if (out < noiseKm || back < noiseKm || std::min(out, back) <= way / 2)
        return false;
    return TurnsTooSharply(before, centre, after, out + back);
}

namespace {

// Speeds of the legs a to b and b to c, the faster over the slower; a leg without time or way
// counts as the slowest possible.
double Unevenness(const TrackPoint& a, const TrackPoint& b, const TrackPoint& c)
{
    const double first = TrackPointMethods::GetSpeed(a, b);
    const double second = TrackPointMethods::GetSpeed(b, c);
    return std::max(first, second) / std::max(std::min(first, second), 1e-6);
}

bool Keeps(const TrackPoint& p1, TrackPoint p2, const TrackPoint& p3)
{
    return Test(p1, p2, p3);
}

// p2 turned back between p1 and p3: p1 may be the point thrown forward past it. Then p1 lies
// further on than p2, ahead along the way from p0 to p3; without p1 the way from p0 goes on
// through p2; and it goes on more evenly than without p2.
bool ThrownPast(const TrackPoint& p0, const TrackPoint& p1, const TrackPoint& p2,
                const TrackPoint& p3)
{
    constexpr double AHEAD_DEGREES = 45;
    if (!(TrackPointMethods::GetRoughDist(p0, p1) > TrackPointMethods::GetRoughDist(p0, p2)))
        return false;
    if (AngleBetween(TrackPointMethods::GetHeading(p2, p1), TrackPointMethods::GetHeading(p0, p3)) >
        AHEAD_DEGREES)
        return false;
    return Keeps(p0, p2, p3) && Keeps(p0, p1, p3) &&
           Unevenness(p0, p2, p3) < Unevenness(p0, p1, p3);
}

// The search over the valid points of one track.
class Search
{
public:
    explicit Search(const TrackI& track) : m_points(track.GetTrackDataI())
    {
        track.GetNav().GetValidList(m_valid);
        ReserveHuge(m_kept, m_valid.size());
    }

    Marks Run();

private:
    const TrackPoint& At(int index) const { return m_points.GetTrackPoint(index); }
    const TrackPoint& Kept(size_t fromTop) const { return At(m_kept[m_kept.size() - 1 - fromTop]); }
    // Marks the point kept `fromTop` places below the top and takes it from the kept points.
    void Mark(size_t fromTop, int reason);
    // Tests the last kept points as a run before the next point; true when it marked them.
    bool MarkRun(const TrackPoint& next);

    const TrackDataI& m_points;
    std::vector<int> m_valid;
    // The points before the one under test, as they stand after the removals so far. They and
    // the points after are all valid still, so they are read from the track as they are.
    std::vector<int> m_kept;
    Marks m_marks;
    // The run under test, kept to spare an allocation at every point of a fast track.
    std::vector<TrackPoint> m_run;
};

void Search::Mark(size_t fromTop, int reason)
{
    const auto at = m_kept.end() - 1 - fromTop;
    m_marks.emplace_back(*at, reason);
    m_kept.erase(at);
}

bool Search::MarkRun(const TrackPoint& next)
{
    // A run's ways out and back reach at least half its distance from the way, which is at
    // least three times the least noise: most points end here, unmeasured.
    const double shortest = RUN_NOISE_FACTOR * ReceiverNoise::METRES / 2 / 1000;
    if (!(TrackPointMethods::GetRoughDist(Kept(0), next) >= shortest))
        return false;
    for (size_t length = 2; length <= LONGEST_RUN && length + 1 <= m_kept.size(); ++length) {
        if (!(TrackPointMethods::GetRoughDist(Kept(length), Kept(length - 1)) >= shortest))
            continue;
        m_run.clear();
        for (size_t k = length; k > 0; --k)
            m_run.push_back(Kept(k - 1));
        if (!TestRun(Kept(length), m_run, next))
            continue;
        for (size_t k = 0; k < length; ++k)
            Mark(0, FilterReason::SPIKE);
        return true;
    }
    return false;
}

Marks Search::Run()
{
    if (m_valid.size() < 3)
        return m_marks;
    m_kept = {m_valid[0], m_valid[1]};
    size_t next = 2;
    while (next < m_valid.size()) {
        const TrackPoint& after = At(m_valid[next]);
        TrackPoint middle = Kept(0);
        if (Test(Kept(1), middle, after)) {
            if (!MarkRun(after))
                m_kept.push_back(m_valid[next++]);
        } else if (m_kept.size() >= 3 && middle.GetFilterReason() == FilterReason::SPIKE &&
                   ThrownPast(Kept(2), Kept(1), Kept(0), after)) {
            Mark(1, FilterReason::SPIKE);
        } else {
            Mark(0, middle.GetFilterReason());
        }
        // With the first point as the triple's start, the next point moves in as the middle.
        if (m_kept.size() < 2)
            m_kept.push_back(m_valid[next++]);
    }
    return m_marks;
}

}  // namespace

Marks Find(const TrackI& track)
{
    return Search(track).Run();
}

void Apply(TrackI& track, const Marks& marks)
{
    if (marks.empty())
        return;
    for (const auto& mark : marks)
        track.GetPointStatus(mark.first)->SetFilterReason(mark.second);
    track.Reserved();
    track.Update(true);
}

void Run(TrackI& track)
{
    Apply(track, Find(track));
}

}  // namespace SpikeFilter
