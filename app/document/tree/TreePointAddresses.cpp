/*
 * Translates a point's index between a segment, the folders above it and its file, using the track
 * objects for index arithmetic and the tree relations to choose the direction. Going down asks the
 * source track for the local index; going up passes through the file's index first. The resolve
 * methods find their target node and mostly hand over to the general conversion. Failed lookups
 * come back as (-1, -1), so results can be tested by a negative id.
 */
#include "app/document/tree/TreePointAddresses.h"

namespace {

const TreePointAddresses::PointAddress NONE(-1, -1);

}  // namespace

TreePointAddresses::TreePointAddresses(const Tracks& tracks, const TrackTreeAlg& alg)
    : m_tracks(tracks), m_alg(alg)
{}

boost::shared_ptr<TrackI> TreePointAddresses::Find(int id) const
{
    auto found = m_tracks.find(id);
    return found == m_tracks.end() ? boost::shared_ptr<TrackI>() : found->second;
}

TreePointAddresses::PointAddress TreePointAddresses::ConvertPointIndex(int target, int source,
                                                                       int index) const
{
    const boost::shared_ptr<TrackI> from = Find(source);
    if (!from)
        return NONE;
    // Returns before the range check below, so an index given for the same track comes back
    // unchanged, even a negative one.
    if (target == source)
        return PointAddress(source, index);
    if (!Find(target) || index < 0 || index >= from->GetPointCount())
        return NONE;
    switch (m_alg.GetRelation(source, target)) {
        case TrackTreeAlg::FIRST_IS_ANCESTOR:
            return ConvertDown(target, *from, index);
        case TrackTreeAlg::SECOND_IS_ANCESTOR:
            return ConvertUp(target, *from, index);
        default:
            return NONE;
    }
}

TreePointAddresses::PointAddress TreePointAddresses::ConvertDown(int target, const TrackI& source,
                                                                 int index) const
{
    const int local = source.GetLocalIndex(index, target);
    return local < 0 ? NONE : PointAddress(target, local);
}

// Through the file: the source's index in its file, then down to the target.
TreePointAddresses::PointAddress TreePointAddresses::ConvertUp(int target, const TrackI& source,
                                                               int index) const
{
    const int file = source.GetRootId();
    // A segment starting at 100 in its file turns index 7 into 107; a folder starting at 80 would
    // then hold it at 27.
    const int fileIndex = source.GetStartIndex() + index;
    if (target == file)
        return PointAddress(file, fileIndex);
    const boost::shared_ptr<TrackI> fileTrack = Find(file);
    return fileTrack ? ConvertDown(target, *fileTrack, fileIndex) : NONE;
}

TreePointAddresses::PointAddress TreePointAddresses::ResolveToLeaf(int track, int index) const
{
    const boost::shared_ptr<TrackI> from = Find(track);
    if (!from)
        return NONE;
    const int leaf = from->GetLeafId(index);
    return leaf < 0 ? NONE : ConvertPointIndex(leaf, track, index);
}

TreePointAddresses::PointAddress TreePointAddresses::ResolveToParent(int track, int index) const
{
    const PointAddress leaf = ResolveToLeaf(track, index);
    if (leaf.first < 0)
        return NONE;
    // Converts from the original track, not the leaf, so the index still matches its source; the
    // parent may lie above, below or be that track.
    return ConvertPointIndex(m_alg.GetParent(leaf.first), track, index);
}

TreePointAddresses::PointAddress TreePointAddresses::ResolveToFile(int track, int index) const
{
    const boost::shared_ptr<TrackI> from = Find(track);
    if (!from)
        return NONE;
    return PointAddress(from->GetRootId(), from->GetStartIndex() + index);
}

TreePointAddresses::LeafPlace TreePointAddresses::GetLeafPoint(int track, int index,
                                                               TrackPointEx& out) const
{
    const boost::shared_ptr<TrackI> from = Find(track);
    // Fills out before the segment is looked up, so out may hold values even when NO_POINT is
    // returned.
    if (index < 0 || !from || !from->GetPointEx(index, out))
        return NO_POINT;
    const PointAddress leaf = ResolveToLeaf(track, index);
    const boost::shared_ptr<TrackI> segment = Find(leaf.first);
    if (!segment || leaf.second < 0)
        return NO_POINT;
    const int local = leaf.second;
    const TrackPtNavI& nav = segment->GetNav();
    // Tested before the first point, so a segment's sole point counts as LAST_POINT. With ten
    // points, valid from 2 to 7, indexes 7 and 9 are last, 0 and 2 first, 8 inside.
    if (local == nav.GetLastValid() || local + 1 == segment->GetPointCount())
        return LAST_POINT;
    if (local == nav.GetFirstValid() || local == 0)
        return FIRST_POINT;
    return INSIDE;
}
