// Point addresses in the holder: one point seen from its segment, folders and file.
#include "app/document/tree/TrackTreeHolder.h"

namespace {

// The "no point" answer; callers recognise it by a negative first or second.
const TrackTreeHolder::PointAddress NONE(-1, -1);

}  // namespace

TrackTreeHolder::PointAddress TrackTreeHolder::ConvertPointIndex(int target, int source,
                                                                 int index) const
{
    const boost::shared_ptr<TrackI> from = GetTrack(source);
    if (!from)
        return NONE;
    // The same track returns the index as it came, even outside the track, because the range test
    // comes later. Callers that need a real point must check the range themselves.
    if (target == source)
        return PointAddress(source, index);
    if (!GetTrack(target) || index < 0 || index >= from->GetPointCount())
        return NONE;
    // Only a node above or below the source can share its points by descent; siblings and nodes of
    // other files give no point.
    switch (m_alg.GetRelation(source, target)) {
        case TrackTreeAlg::FIRST_IS_ANCESTOR:
            return ConvertDown(target, *from, index);
        case TrackTreeAlg::SECOND_IS_ANCESTOR:
            return ConvertUp(target, *from, index);
        default:
            return NONE;
    }
}

TrackTreeHolder::PointAddress TrackTreeHolder::ConvertDown(int target, const TrackI& source,
                                                           int index) const
{
    // A negative local index means the point lies in another part of the source, outside the
    // target.
    const int local = source.GetLocalIndex(index, target);
    return local < 0 ? NONE : PointAddress(target, local);
}

// Through the file: the source's index in its file, then down to the target.
TrackTreeHolder::PointAddress TrackTreeHolder::ConvertUp(int target, const TrackI& source,
                                                         int index) const
{
    const int file = source.GetRootId();
    // A source that starts at 100 in its file turns index 5 into file index 105. A target folder
    // starting at 80 then sees that point as its 25.
    const int fileIndex = source.GetStartIndex() + index;
    if (target == file)
        return PointAddress(file, fileIndex);
    const boost::shared_ptr<TrackI> fileTrack = GetTrack(file);
    return fileTrack ? ConvertDown(target, *fileTrack, fileIndex) : NONE;
}

TrackTreeHolder::PointAddress TrackTreeHolder::ResolveToLeaf(int track, int index) const
{
    const boost::shared_ptr<TrackI> from = GetTrack(track);
    if (!from)
        return NONE;
    // The leaf is looked up from the index first, and the index is then converted down to it.
    const int leaf = from->GetLeafId(index);
    return leaf < 0 ? NONE : ConvertPointIndex(leaf, track, index);
}

TrackTreeHolder::PointAddress TrackTreeHolder::ResolveToParent(int track, int index) const
{
    const PointAddress leaf = ResolveToLeaf(track, index);
    if (leaf.first < 0)
        return NONE;
    // The parent here is the one directly above the point's segment, whichever track the caller
    // started from.
    return ConvertPointIndex(m_alg.GetParent(leaf.first), track, index);
}

TrackTreeHolder::PointAddress TrackTreeHolder::ResolveToFile(int track, int index) const
{
    const boost::shared_ptr<TrackI> from = GetTrack(track);
    if (!from)
        return NONE;
    // A plain sum without a range test, so an index outside the track gives an address outside it
    // too.
    return PointAddress(from->GetRootId(), from->GetStartIndex() + index);
}

int TrackTreeHolder::GetLeafPoint(int track, int index, TrackPointEx& out) const
{
    const boost::shared_ptr<TrackI> from = GetTrack(track);
    // The values in out come from the track asked for, not from the segment found below.
    if (index < 0 || !from || !from->GetPointEx(index, out))
        return NO_POINT;
    const PointAddress leaf = ResolveToLeaf(track, index);
    const boost::shared_ptr<TrackI> segment = GetTrack(leaf.first);
    if (!segment || leaf.second < 0)
        return NO_POINT;
    const int local = leaf.second;
    const TrackPtNavI& nav = segment->GetNav();
    // Last is tested before first, so the point of a one-point segment counts as last. Both the
    // navigator's last valid point and the physical end qualify: with 10 points and last valid 7,
    // points 7 and 9 are last, while 8 is inside.
    if (local == nav.GetLastValid() || local + 1 == segment->GetPointCount())
        return LAST_POINT;
    if (local == nav.GetFirstValid() || local == 0)
        return FIRST_POINT;
    return INSIDE;
}
