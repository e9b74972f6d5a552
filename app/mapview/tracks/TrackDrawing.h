#pragma once

#include <vector>

#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/mapview/tracks/TrackDrawContext.h"

class PaletteList;
class TrackTreeHolder;

// Draws one frame's tracks: the program's drawing records over the program's document, with
// the view settings' ShowDeleted, coloured from the given palette list (the view's).
void DrawTracks(const TrackDrawContext& context, const PaletteList& palettes);

// The same over given records and document (tests, benchmarks).
struct TrackDrawSources
{
    const std::vector<TrackDrawRecord>* records = nullptr;
    const TrackTreeHolder* tree = nullptr;
    const PaletteList* palettes = nullptr;
    bool showDeleted = true;
    // Bands of rows drawn at once by several threads (TrackDrawContext::openBands): 0 for as
    // many as the machine has threads to spare when the frame has points enough to gain.
    int bands = 0;
};
void DrawTracks(const TrackDrawContext& context, const TrackDrawSources& sources);

// The current point's sprite at the tracks state's current point, on the track layer; nothing
// when there is no current point or it does not exist.
void DrawCurrentPoint(const TrackDrawContext& context);
