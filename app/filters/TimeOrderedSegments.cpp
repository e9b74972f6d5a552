/*
 * Gives each segment a key, its first recorded time, and sorts the storage places by it, leaving
 * the segments themselves untouched.
 */
#include "app/filters/TimeOrderedSegments.h"

#include <algorithm>

#include "app/filters/TimestampCommands.h"
#include "core/Time.h"
#include "trackbase/TrackData.h"

namespace {

// The first time of the points; null when none has one.
Time FirstTime(const TrackDataI& points)
{
    const int first = TimestampCommands::FirstTimed(points);
    return first < 0 ? Time() : points.GetTrackPoint(first).time;
}

}  // namespace

std::vector<size_t> TimeOrderedSegments::Order(const std::vector<const TrackDataI*>& segments)
{
    struct Keyed
    {
        Time key;
        size_t place;
    };
    std::vector<Keyed> keyed;
    for (size_t k = 0; k < segments.size(); ++k) {
        const Time first = FirstTime(*segments[k]);
        // An untimed segment borrows the key before it: 10:00, none, 09:00 gives the order 2, 0,
        // 1.
        keyed.push_back({first.IsNull() && !keyed.empty() ? keyed.back().key : first, k});
    }
    // Stability keeps an untimed segment behind the one whose key it shares.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<size_t> order;
    for (const Keyed& entry : keyed)
        order.push_back(entry.place);
    return order;
}
