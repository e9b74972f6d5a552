#include "app/filters/SpikeFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/document/model/FilterReasons.h"
#include "app/document/model/TrackI.h"
#include "trackbase/TrackPointMethods.h"

namespace SpikeFilter {

namespace {

constexpr double MIN_LEG_KM = 0.001;

double Hours(const TrackPoint& from, const TrackPoint& to)
{
    return (to.time - from.time).GetInHours();
}

// The turn between the ways back to p1 and on to p3, folded into 0-180 so that headings on
// either side of north are as close as they look.
double HeadingGap(const TrackPoint& p1, const TrackPoint& p2, const TrackPoint& p3)
{
    const double gap =
        std::fabs(TrackPointMethods::GetHeading(p2, p1) - TrackPointMethods::GetHeading(p2, p3));
    return std::min(gap, 360 - gap);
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
    // Fixes in one whole second of a coarse logger have no speed between them.
    const double hours = Hours(p1, p3);
    const double speed = hours > 0 ? std::min((d12 + d23) / hours, 200.0) : 0;
    if (speed / 200 * 82 + 8 > HeadingGap(p1, p2, p3))
        p2.SetFilterReason(FilterReason::SPIKE);
    return p2.IsValid();
}

Marks Find(const TrackI& track)
{
    Marks marks;
    std::vector<int> valid;
    track.GetNav().GetValidList(valid);
    if (valid.size() < 3)
        return marks;
    const TrackDataI& points = track.GetTrackDataI();
    // The points before the one under test, as they stand after the removals so far. They and
    // the points after are all valid still, so they are read from the track as they are.
    std::vector<int> kept{valid[0], valid[1]};
    size_t next = 2;
    while (next < valid.size()) {
        TrackPoint middle = points.GetTrackPoint(kept.back());
        const bool stays = Test(points.GetTrackPoint(kept[kept.size() - 2]), middle,
                                points.GetTrackPoint(valid[next]));
        if (stays) {
            kept.push_back(valid[next++]);
            continue;
        }
        marks.emplace_back(kept.back(), middle.GetFilterReason());
        kept.pop_back();
        // With the first point as the triple's start, the next point moves in as the middle.
        if (kept.size() < 2)
            kept.push_back(valid[next++]);
    }
    return marks;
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
