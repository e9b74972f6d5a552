/*
 * Turns away a null or empty track before any node is made, then adds file, segment and track in
 * that order, because each id feeds the next call.
 */
#include "trackio/SingleTrackStore.h"

#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetI.h"
#include "trackbase/TrackTreeCreatorI.h"

TrackLoaderI::LoadStatus StoreSingleTrack(TrackTreeCreatorI& creator, TrackDataSetI& dataSet,
                                          const boost::shared_ptr<TrackData>& track)
{
    if (!track || track->points.empty())
        return TrackLoaderI::LS_NO_TRACK;
    const int fileId = creator.AddFile(TrackInfo::WholeFile());
    const int segmentId = creator.AddSegment(TrackInfo::Segment(), fileId, -1);
    dataSet.Add(segmentId, track);
    return TrackLoaderI::LS_OK;
}
