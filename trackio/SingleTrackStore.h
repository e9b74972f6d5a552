#pragma once

#include <boost/shared_ptr.hpp>

#include "trackio/TrackLoaderI.h"

class TrackData;
class TrackDataSetI;
class TrackTreeCreatorI;

// The ending shared by the loaders of formats that hold one track: with points, an empty file
// node, one empty segment under it and the track under the segment's id (LS_OK); without,
// nothing is added (LS_NO_TRACK).
TrackLoaderI::LoadStatus StoreSingleTrack(TrackTreeCreatorI& creator, TrackDataSetI& dataSet,
                                          const boost::shared_ptr<TrackData>& track);
