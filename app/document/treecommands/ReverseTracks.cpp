#include "app/document/treecommands/ReverseTracks.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/model/TimePeriodCollector.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/ParamsClonerI.h"
#include "app/document/treecommands/TreeNodeMover.h"

namespace {

// Clones colour and flag at once, but hides the moved segments only at the end: hiding them one
// by one recomputes the states of the whole tree each time, so a file of many segments would
// take a time quadratic in its segments.
class DeferredHiding : public ParamsClonerI
{
public:
    explicit DeferredHiding(TracksStateHolderImpl& state) : m_state(state) {}

    void CloneParams(int source, int target) override
    {
        m_state.CloneColorAndFlag(source, target);
        // A node made earlier in this reverse is not in the states yet.
        const bool hidden = m_hidden.count(source) > 0 ||
                            m_state.GetTracksState().GetTrackState(source) == TracksStateI::HIDDEN;
        if (hidden)
            m_hidden.insert(target);
    }

    // Hides the segments among the hidden nodes that are still in the tree. A new folder
    // needs nothing: its segments were cloned each.
    void Apply(const TrackTreeReaderI& reader)
    {
        std::vector<int> segments;
        for (int id : m_hidden) {
            if (reader.IsSegment(id))
                segments.push_back(id);
        }
        if (!segments.empty())
            m_state.SetTracksHidden(segments, TracksStateHolderImpl::HIDE, false);
    }

private:
    TracksStateHolderImpl& m_state;
    std::set<int> m_hidden;
};

class Reverser
{
public:
    Reverser(TrackTreeHolder& holder, ParamsClonerI& cloner, TrackTreeChangeRecorderI& recorder)
        : m_holder(holder),
          m_alg(holder.GetReader().get()),
          m_mover(holder, recorder, cloner),
          m_recorder(recorder)
    {}

    void ReverseFile(int file)
    {
        const double sum = MirrorSum(file);
        ReverseChildOrder(file, TreeNodeMover::FOLDER_WITH_SEGMENTS);
        for (int child : m_alg.GetChildIds(file)) {
            if (m_holder.GetReader()->IsFolder(child))
                ReverseFolder(child, sum);
            else
                ReverseSegment(child, sum);
        }
        m_recorder.AddChangedId(file);
    }

    void ReverseFolder(int folder, double sum)
    {
        for (int child : m_alg.GetChildIds(folder))
            ReverseSegment(child, sum);
        ReverseChildOrder(folder, TreeNodeMover::SEGMENT_ALONE);
        m_recorder.AddChangedId(m_mover.CurrentId(folder));
    }

    void ReverseSegment(int id, double sum)
    {
        const boost::shared_ptr<TrackI> track = m_holder.GetTrackForEdit(id);
        if (!track || !m_holder.GetReader()->IsSegment(id))
            return;
        std::vector<TrackPoint>& points = track->GetTrackData().points;
        std::reverse(points.begin(), points.end());
        if (sum != 0) {
            for (TrackPoint& point : points) {
                if (!point.time.IsNull())
                    point.time = Time::TimeSeconds(sum - point.time.GetAbsSeconds());
            }
        }
        track->Update(true);
        m_recorder.AddChangedId(id);
    }

    // Start plus end of the node's span over its timed points; 0, no time changes, for none.
    double MirrorSum(int id) const
    {
        const TimePeriod span =
            TimePeriodCollector(TimePeriodCollector::ALL_POINTS, &m_holder).GetTimePeriod(id);
        if (span.GetStart().IsNull() || span.GetEnd().IsNull())
            return 0;
        return span.GetStart().GetAbsSeconds() + span.GetEnd().GetAbsSeconds();
    }

    const TreeNodeMover& Mover() const { return m_mover; }

private:
    // c0..cn-1 become cn-1..c0: each later child goes before c0, which stays.
    void ReverseChildOrder(int id, int mode)
    {
        const std::vector<int> children = m_alg.GetChildIds(id);
        for (size_t j = children.size(); j-- > 1;)
            m_mover.MoveNode(children[j], mode, children[0]);
    }

    TrackTreeHolder& m_holder;
    TrackTreeAlg m_alg;
    TreeNodeMover m_mover;
    TrackTreeChangeRecorderI& m_recorder;
};

boost::shared_ptr<TrackTreeEventDataImpl> WithoutPassingIds(const TrackTreeEventDataImpl& moves)
{
    std::vector<int> added, removed, changed;
    moves.GetAddedIds(added);
    moves.GetRemovedIds(removed);
    moves.GetChangedIds(changed);
    const std::set<int> gone(removed.begin(), removed.end());
    std::set<int> passing;
    for (int id : added) {
        if (gone.count(id))
            passing.insert(id);
    }
    const auto record = CreateTreeChange();
    for (int id : added) {
        if (!passing.count(id))
            record->AddAddedId(id);
    }
    for (int id : removed) {
        if (!passing.count(id))
            record->AddRemovedId(id);
    }
    record->AddChangedIds(changed);
    return record;
}

}  // namespace

void ReverseSelectedTracks()
{
    ReverseSelectedTracks(TrackTreeHolder::Instance(), TracksStateHolderImpl::Instance());
}

void ReverseSelectedTracks(TrackTreeHolder& holder, TracksStateHolderImpl& state)
{
    std::vector<int> selected;
    state.GetTracksState().GetActiveTracks(selected);
    if (selected.empty())
        return;
    const std::pair<int, int> current = state.GetTracksState().GetCurrentPoint();
    const int currentTrack = state.GetTracksState().GetCurrentTrack();
    const TrackTreeAlg alg(holder.GetReader().get());
    // The current point as a point of its segment, which is what moves.
    TrackTreeHolder::PointAddress leaf(-1, -1);
    int leafCount = 0;
    if (current.first >= 0 && current.second >= 0) {
        leaf = holder.ResolveToLeaf(current.first, current.second);
        if (const auto track = holder.GetTrack(leaf.first))
            leafCount = track->GetPointCount();
    }
    std::vector<int> reversed;
    alg.GetSubsegmentIds(selected, reversed);
    const bool leafReversed = std::binary_search(reversed.begin(), reversed.end(), leaf.first);

    // Nodes moved twice come and go within the reverse; the record tells only what stays.
    const auto moves = CreateTreeChange();
    // Each move would relink the whole file: the files are relinked once at the end.
    struct Batch
    {
        TrackTreeHolder& holder;
        explicit Batch(TrackTreeHolder& h) : holder(h) { holder.BeginBatch(); }
        ~Batch() { holder.EndBatch(); }
    };
    std::unique_ptr<Batch> batch = std::make_unique<Batch>(holder);
    DeferredHiding cloner(state);
    Reverser reverser(holder, cloner, *GetTreeChangeRecorder(moves));
    TrackParts parts;
    alg.GetParts(selected, parts);
    for (int file : parts.files)
        reverser.ReverseFile(file);
    for (int folder : parts.folders)
        reverser.ReverseFolder(folder, reverser.MirrorSum(folder));
    for (int segment : parts.segments)
        reverser.ReverseSegment(segment, reverser.MirrorSum(segment));
    std::vector<int> now;
    for (int id : selected)
        now.push_back(reverser.Mover().CurrentId(id));
    batch.reset();
    holder.RelinkFiles(now, true);
    cloner.Apply(*holder.GetReader());
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(WithoutPassingIds(*moves)));

    const int track = reverser.Mover().CurrentId(current.first >= 0 ? current.first : currentTrack);
    std::sort(now.begin(), now.end());
    state.SetActiveTracks(now, track);
    if (leaf.first < 0)
        return;
    const int segment = reverser.Mover().CurrentId(leaf.first);
    const int index = leafReversed ? leafCount - 1 - leaf.second : leaf.second;
    const TrackTreeHolder::PointAddress point = holder.ConvertPointIndex(track, segment, index);
    state.SetCurrentPoint(point.first, point.second);
}
