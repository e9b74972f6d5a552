#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/filters/ParameterFilterImpl.h"

class TrackI;

// Slides a window of five valid points along a track and asks the test about the window as a
// track of its own, so that speeds and accelerations refer to the window's neighbours. A
// rejected point leaves the window at once and the window steps back by one, so its former
// neighbours are judged again without it. The rejected points of the track are marked at the
// end, and only then is the track updated in full (and only when something was marked).
//
// The window compares the valid points of one comparison. A comparison starts at the first
// valid point and after every gap in time of more than five logging intervals, as at a
// segment's start; and at a point that follows a rejected one when from it on the points agree
// with each other, so that a bad point costs at most itself. Which point leaves for a window the
// test rejects:
// - at a comparison's start, up to three points that disagree with the points after them, which
//   agree with each other (the first point is tested too);
// - a point compared across a rejected one, when without it the way on agrees;
// - for an acceleration, the first of a run of up to three after the point, when the ways into
//   and out of the run are out of line and past it the point goes on fine (a point is not
//   blamed for the way into a point that is rejected itself);
// - else the point the test rejected.
//
// One working track is refilled for every window; a rejection costs the removal of one entry
// near the top of a stack of survivors, and a few windows more to tell whom to blame. An answer
// pointing outside the window is ignored.
namespace PointFilterRun {

constexpr int WINDOW = 5;

// Point index and reason of each point rejected, by index.
typedef std::vector<std::pair<int, int>> Marks;

// The points the test rejects; reads the track only. Now and then it tells progress how far it
// has come (0 to 1) and gives nothing when that answers false.
Marks Find(const Filter::PointTest& test, const TrackI& track,
           const std::function<bool(double)>& progress = std::function<bool(double)>());
// Marks the points and, when there are any, updates the track in full; the number marked.
int Apply(TrackI& track, const Marks& marks);
// Both.
int Run(const Filter::PointTest& test, TrackI& track);

}  // namespace PointFilterRun
