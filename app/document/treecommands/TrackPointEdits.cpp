/*
 * Carries out the point commands on the program's shared tree and tracks state. An edit reads the
 * point through the track it was given, which may stand above the segment, writes it back through
 * the holder, relinks the file and then raises an event addressed to the leaf segment. The current
 * point is moved last, when the tree already holds the change. Stepping and range selection change
 * the tracks state only.
 */
#include "app/document/treecommands/TrackPointEdits.h"

#include <algorithm>
#include <vector>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/DocumentFilesI.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "trackio/TrackFileType.h"

namespace TrackPointEdits {

namespace {

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

TracksStateHolderImpl& State()
{
    return TracksStateHolderImpl::Instance();
}

bool ShowDeleted()
{
    return AppSettings::Instance().View().ShowDeleted().Get();
}

void MakeCurrent(int track, int index)
{
    State().SetCurrentPoint(track, index);
    if (track >= 0 && index >= 0)
        TrackViewSeam::ShowPoint(false, false, track, index);
}

// The point that becomes current when point i goes or is filtered out.
int Follower(const TrackI& track, int i, bool erase)
{
    // Erasing shifts the later points down by one, so i already names the one that followed. Of 5
    // points, erasing 2 keeps index 2, the old point 3, while erasing 4 steps back to 3. Erasing
    // the only point gives -1, which is no current point.
    if (erase)
        return i == track.GetPointCount() - 1 ? i - 1 : i;
    const TrackPtNavI& nav = track.GetNav();
    const int n = nav.GetNext(i, TrackPtNavI::VALID);
    const int p = nav.GetPrev(i, TrackPtNavI::VALID);
    // Filtered points are hidden here, so the next valid point is taken however far it lies, then
    // the previous one, and -1 when neither exists.
    if (!ShowDeleted())
        return n >= 0 ? n : p;
    // While filtered points are shown, a valid direct neighbour is preferred to a farther one, so
    // the view moves little. With i = 5, valid points at 4 and 8 give 4 here but 8 when filtered
    // points are hidden. If no other point is valid, i itself stays current.
    if (n == i + 1)
        return n;
    if (p == i - 1)
        return p;
    if (n >= 0)
        return n;
    return p >= 0 ? p : i;
}

void SelectStep(int direction)
{
    const std::pair<int, int> current = State().GetTracksState().GetCurrentPoint();
    const boost::shared_ptr<TrackI> track = Holder().GetTrack(current.first);
    if (!track || current.second < 0)
        return;
    const int kind = ShowDeleted() ? TrackPtNavI::ANY : TrackPtNavI::VALID;
    const int next = direction > 0 ? track->GetNav().GetNext(current.second, kind)
                                   : track->GetNav().GetPrev(current.second, kind);
    if (next < 0 || next == current.second)
        return;
    MakeCurrent(current.first, next);
}

}  // namespace

void DeleteCurrentPoint(bool erase)
{
    const std::pair<int, int> current = State().GetTracksState().GetCurrentPoint();
    const int t = current.first, i = current.second;
    const boost::shared_ptr<TrackI> track = Holder().GetTrack(t);
    TrackPoint point;
    if (!track || i < 0 || !track->GetPoint(i, point))
        return;
    // The follower and the leaf address are both worked out before the edit, since they depend on
    // the neighbours and the point counts as they stand now.
    const int follower = Follower(*track, i, erase);
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(t, i);
    if (erase) {
        Holder().GetTrackForEdit(t)->DeletePoint(i);
        Holder().RelinkTrackFile(t);
        GEventManagerImpl::Instance().NotifyPair(GEvent::POINT_ERASED, leaf.first, leaf.second);
    } else if (point.IsValid()) {
        point.SetFilterReason(FilterReason::REMOVED_BY_USER);
        Holder().GetTrackForEdit(t)->SetPoint(i, point);
        Holder().RelinkTrackFile(t);
        GEventManagerImpl::Instance().NotifyPair(GEvent::POINT_EDITED, leaf.first, leaf.second);
    }
    // This also runs for a point that was already filtered out: its file is left alone, but the
    // current point still moves on.
    MakeCurrent(t, follower);
}

void SelectNextPoint()
{
    SelectStep(1);
}

void SelectPreviousPoint()
{
    SelectStep(-1);
}

void RestoreCurrentPoint(int track, int index)
{
    const boost::shared_ptr<TrackI> object = Holder().GetTrack(track);
    TrackPoint point;
    // GetPoint also serves as the upper bound check: an index it refuses ends the command with no
    // event.
    if (!object || index < 0 || !object->GetPoint(index, point))
        return;
    // A valid point stays as it is and its file unmarked.
    if (!point.IsValid()) {
        point.SetValid();
        Holder().GetTrackForEdit(track)->SetPoint(index, point);
        Holder().RelinkTrackFile(track);
    }
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(track, index);
    GEventManagerImpl::Instance().NotifyPair(GEvent::POINT_EDITED, leaf.first, leaf.second);
}

void SelectPointRange(int a, int b)
{
    std::set<int>& selected = State().GetSelectedPoints();
    selected.clear();
    // The ends may come in either order and both are included: 7 and 4 select 4, 5, 6 and 7.
    for (int i = std::min(a, b); i <= std::max(a, b); ++i)
        selected.insert(i);
    GEventManagerImpl::Instance().Notify(GEvent::RANGE_SELECTED);
}

void CreateTrackFromPointSelection(DocumentFilesI& files)
{
    std::vector<TracksStateHolderImpl::Anchor> anchors;
    State().GetPointAnchors(anchors);
    if (anchors.size() < 2)
        return;
    TracksStateHolderImpl::Anchor first = anchors[0], second = anchors[1];
    // The anchors may have been set in either order; the copy below runs upwards from the smaller
    // index. Whole anchors are swapped, so each index keeps its track.
    if (second.second < first.second)
        std::swap(first, second);
    const boost::shared_ptr<TrackI> track = Holder().GetTrack(first.first);
    if (!track)
        return;
    TrackData data;
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(first.first, first.second);
    // The validity of the parameters is taken from the segment that holds the first point, because
    // the anchors' track may be a folder or a file above it.
    if (const auto segment = Holder().GetTrack(leaf.first))
        data.paramsValidity = segment->GetTrackData().paramsValidity;
    TrackPoint point;
    // Both anchors are included, so 3 and 6 copy four points. The loop also ends at the first
    // index the track cannot give.
    for (int i = first.second; i <= second.second && track->GetPoint(i, point); ++i) {
        // Only the local copy is made valid; the source track keeps its filtered points.
        point.SetValid();
        data.points.push_back(point);
    }
    const std::wstring name = L"Selection";
    TrackFileBuilder builder;
    if (!builder.SetTrackData(data, name) || !builder.BuildTree())
        return;
    const int fileId = files.AddFileToTree(*builder.GetReader(), *builder.GetDataSet(), name,
                                           TFT_UNKNOWN, nullptr);
    // An id of zero or less means that no file was added, so there is nothing to save.
    if (fileId > 0)
        files.SaveFile(fileId, false, DocumentFilesI::Done());
}

void RunPointCommand(PointCommand command, int track, int index)
{
    // Remove and Erase take the current point from the tracks state and ignore track and index,
    // while the other commands use the arguments. The two agree only if the caller passes the
    // current point.
    switch (command) {
        case PointCommand::Remove:
            DeleteCurrentPoint(false);
            break;
        case PointCommand::Erase:
            DeleteCurrentPoint(true);
            break;
        case PointCommand::Restore:
            RestoreCurrentPoint(track, index);
            break;
        case PointCommand::AddBreak:
            TrackTreeEdits::SplitSegmentAtPoint(track, index);
            break;
        case PointCommand::RemoveBreak:
            TrackTreeEdits::JoinAdjacentSegment(track, index);
            break;
    }
}

}  // namespace TrackPointEdits
