#pragma once

#include "app/document/model/TrackDataProviderI.h"
#include "app/document/model/TrackMainI.h"
#include "app/document/model/TrackTreeMemberI.h"
#include "app/document/model/TrackUpdaterI.h"

// The track object of one tree node: a Track for a segment, a TrackX for a file or folder.
// Points are addressed by index within the object (a composite's global index).
class TrackI : public TrackMainI,
               public TrackUpdaterI,
               public TrackDataProviderI,
               public TrackTreeMemberI
{
};
