#pragma once

#include <vector>

#include <boost/function.hpp>

// How the document's commands move the main window's map: the shell plugs its track view in
// once the window exists. Without one the calls do nothing (tests and the headless program).
namespace TrackViewSeam {

struct Target
{
    // Fits the tracks into the view.
    boost::function<void(const std::vector<int>&)> zoomToTracks;
    // Shows the point (centre, zoom, track, index); the view flies to it when it lies outside.
    boost::function<void(bool, bool, int, int)> showPoint;
};

void SetTarget(const Target& target);
void ZoomToTracks(const std::vector<int>& ids);
void ShowPoint(bool center, bool zoom, int track, int index);

}  // namespace TrackViewSeam
