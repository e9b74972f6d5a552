/*
 * Gathers times, point counts, length and bounding box for one node or a selection. CreateForTrack
 * reads them from the node's track and its calculated values; CreateForTracks chooses the nodes
 * and lets Add sum their records. The overloads without a holder use the program's document.
 * GetBoxDiagonal works on a finished record alone.
 */
#include "app/document/tree/TrackStatistics.h"

#include <cmath>

#include <boost/make_shared.hpp>

#include "app/document/tree/TrackTreeHolder.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// About 10,000 km from equator to pole, divided by 90 degrees.
constexpr double kMetresPerDegree = 111111;

// Invalid points at either end are passed over. A track without a valid point leaves the times
// null and the length 0, which in turn keeps the record from being complete.
void ReadTimesAndLength(const TrackI& track, TrackStatistics& out)
{
    const TrackPtNavI& nav = track.GetNav();
    const int first = nav.GetFirstValid();
    const int last = nav.GetLastValid();
    if (first < 0 || last < 0)
        return;
    TrackPoint point;
    if (track.GetPoint(first, point))
        out.startTime = point.time;
    if (track.GetPoint(last, point))
        out.endTime = point.time;
    out.length = track.GetCalcData().GetParams(last).distanceFromStart;
}

void Add(TrackStatistics& sum, const TrackStatistics& node)
{
    sum.pointCount += node.pointCount;
    sum.validPointCount += node.validPointCount;
    // A node lacking a time adds its point counts only; its length and box stay out of the sum.
    if (!node.complete)
        return;
    // A null start in the sum means that no complete node has been added yet, so the first one is
    // taken as it is.
    if (sum.startTime.IsNull() || node.startTime < sum.startTime)
        sum.startTime = node.startTime;
    if (sum.endTime.IsNull() || node.endTime > sum.endTime)
        sum.endTime = node.endTime;
    sum.length += node.length;
    UniteBoundingBoxes(sum.validBox, node.validBox);
}

}  // namespace

boost::shared_ptr<TrackStatistics> TrackStatistics::CreateForTrack(int id)
{
    return CreateForTrack(id, TrackTreeHolder::Instance());
}

boost::shared_ptr<TrackStatistics> TrackStatistics::CreateForTrack(int id,
                                                                   const TrackTreeHolder& holder)
{
    auto statistics = boost::make_shared<TrackStatistics>();
    statistics->nodeId = id;
    if (const TrackTreeElemI* elem = holder.GetReader()->GetElem(id))
        statistics->nodeType = elem->GetType();
    const boost::shared_ptr<TrackI> track = holder.GetTrack(id);
    // A node without a track still returns a record with its id and, if the tree knows it, its
    // type.
    if (!track)
        return statistics;
    const TrackPtNavI& nav = track->GetNav();
    statistics->pointCount = nav.GetTotalCount();
    statistics->validPointCount = nav.GetValidCount();
    statistics->validBox = track->GetCalcData().GetValidBox();
    ReadTimesAndLength(*track, *statistics);
    statistics->complete = !statistics->startTime.IsNull() && !statistics->endTime.IsNull();
    return statistics;
}

boost::shared_ptr<TrackStatistics> TrackStatistics::CreateForTracks(const std::vector<int>& ids)
{
    return CreateForTracks(ids, TrackTreeHolder::Instance());
}

boost::shared_ptr<TrackStatistics> TrackStatistics::CreateForTracks(const std::vector<int>& ids,
                                                                    const TrackTreeHolder& holder)
{
    auto sum = boost::make_shared<TrackStatistics>();
    std::vector<int> nodes;
    // A single file or folder is read from its own track, without going down to its segments.
    if (ids.size() == 1)
        nodes = ids;
    else
        TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(ids, nodes);
    for (int id : nodes)
        Add(*sum, *CreateForTrack(id, holder));
    // Set for a non-empty list even if no node had times, so the sum's times can still be null
    // here.
    sum->complete = !ids.empty();
    return sum;
}

double TrackStatistics::GetBoxDiagonal(const TrackStatistics& statistics)
{
    const TrackBox& box = statistics.validBox;
    if (box.IsEmpty())
        return 0;
    // A box of 1 by 1 degree with its northern edge at 60 degrees has a width of 0.5 and a height
    // of 1, which gives 1.118 degrees or about 124,226 metres.
    const double cosine = std::fabs(std::cos(box.max.y * M_PI / 180));
    const double width = (box.max.x - box.min.x) * cosine;
    const double height = box.max.y - box.min.y;
    return std::sqrt(width * width + height * height) * kMetresPerDegree;
}
