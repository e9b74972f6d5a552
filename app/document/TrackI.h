#pragma once

#include "app/document/TrackDataProviderI.h"
#include "app/document/TrackMainI.h"
#include "app/document/TrackTreeMemberI.h"
#include "app/document/TrackUpdaterI.h"

// The track object of one tree node: a Track for a segment, a TrackX for a file or folder.
// Points are addressed by index within the object (a composite's global index).
class TrackI : public TrackMainI,
               public TrackUpdaterI,
               public TrackDataProviderI,
               public TrackTreeMemberI
{
};
