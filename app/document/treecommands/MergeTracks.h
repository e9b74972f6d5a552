#pragma once

#include <memory>
#include <vector>

#include "app/document/model/MergePlan.h"

class TrackTreeHolder;

// Merges the segments at and below the ids of the program's document into one point sequence:
// at every time of a valid source point the positions of all sources that run then are
// averaged (a source between two points is placed between them, unless they are a gap). A
// point that one source alone has is copied whole. Folders group by name or a start within a
// minute; the plan's records tell where folders and segments of the result start.
std::unique_ptr<MergePlan> MergeTracks(const std::vector<int>& ids);
std::unique_ptr<MergePlan> MergeTracks(const std::vector<int>& ids, const TrackTreeHolder& holder);
