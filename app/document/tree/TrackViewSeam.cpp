/*
 * Passes requests to move the map on to the target set last, and drops those whose callback is
 * unset or whose id list is empty.
 */
#include "app/document/tree/TrackViewSeam.h"

namespace TrackViewSeam {

namespace {

Target& Current()
{
    static Target target;
    return target;
}

}  // namespace

void SetTarget(const Target& target)
{
    Current() = target;
}

void ZoomToTracks(const std::vector<int>& ids)
{
    if (!ids.empty() && Current().zoomToTracks)
        Current().zoomToTracks(ids);
}

void ShowPoint(bool center, bool zoom, int track, int index)
{
    if (Current().showPoint)
        Current().showPoint(center, zoom, track, index);
}

}  // namespace TrackViewSeam
