#pragma once

#include "trackbase/TrackData.h"

// The points behind a track object. A segment gives its own points both ways; a composite has
// an empty TrackData of its own and shows its members' points through GetTrackDataI.
class TrackDataProviderI
{
public:
    virtual ~TrackDataProviderI() = default;

    virtual TrackData& GetTrackData() = 0;
    virtual const TrackData& GetTrackData() const = 0;
    virtual TrackDataI& GetTrackDataI() = 0;
    virtual const TrackDataI& GetTrackDataI() const = 0;
};
