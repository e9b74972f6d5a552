#include "app/document/treecommands/ReverseTracks.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "app/document/bus/CommandWork.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/model/Track.h"
#include "app/document/tree/ParamsClonerI.h"
#include "app/document/tree/TimePeriodCollector.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "app/document/treecommands/TreeNodeMover.h"
#include "commonui/Translator.h"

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
        ReverseChildOrder(file, TreeNodeMover::FOLDER_WITH_SEGMENTS);
        for (int child : m_alg.GetChildIds(file)) {
            if (m_holder.GetReader()->IsFolder(child))
                ReverseFolder(child);
            else
                ReverseSegment(child);
        }
        m_recorder.AddChangedId(file);
    }

    void ReverseFolder(int folder)
    {
        for (int child : m_alg.GetChildIds(folder))
            ReverseSegment(child);
        ReverseChildOrder(folder, TreeNodeMover::SEGMENT_ALONE);
        m_recorder.AddChangedId(m_mover.CurrentId(folder));
    }

    // The segment's points were turned already; the tree hears of it.
    void ReverseSegment(int id)
    {
        if (m_holder.GetTrack(id) && m_holder.GetReader()->IsSegment(id))
            m_recorder.AddChangedId(id);
    }

    const TreeNodeMover& Mover() const { return m_mover; }

private:
    // c0..cn-1 become cn-1..c0: each later child goes before c0, which stays.
    void ReverseChildOrder(int id, TreeNodeMover::Mode mode)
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

// Start plus end of the node's span over its timed points; 0, no time changes, for none.
double MirrorSum(const TrackTreeHolder& holder, int id)
{
    const TimePeriod span =
        TimePeriodCollector(TimePeriodCollector::ALL_POINTS, &holder).GetTimePeriod(id);
    if (span.GetStart().IsNull() || span.GetEnd().IsNull())
        return 0;
    return span.GetStart().GetAbsSeconds() + span.GetEnd().GetAbsSeconds();
}

// A segment the reverse turns round, mirroring its times by the sum of its selected node, and
// the full update of its points turned, made on the worker.
struct TurnedSegment
{
    int id;
    boost::shared_ptr<Track> track;
    double sum;
    std::shared_ptr<Track::Prepared> turned;
};

// What one reverse works on, gathered when it is asked for; the document stands still until
// it finishes.
struct ReverseRun
{
    std::vector<int> selected;
    TrackParts parts;
    std::pair<int, int> current{-1, -1};
    int currentTrack = -1;
    // The current point as a point of its segment, which is what moves.
    TrackTreeHolder::PointAddress leaf{-1, -1};
    int leafCount = 0;
    bool leafReversed = false;
    std::vector<TurnedSegment> segments;
    long long points = 0;
};

void AddTurned(ReverseRun& run, const TrackTreeHolder& holder, int node, double sum)
{
    std::vector<int> ids;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(node, ids);
    for (int id : ids) {
        const auto track = boost::dynamic_pointer_cast<Track>(holder.GetTrack(id));
        if (!track)
            continue;
        run.segments.push_back({id, track, sum, nullptr});
        run.points += track->GetPointCount();
    }
}

std::shared_ptr<ReverseRun> Gather(const TrackTreeHolder& holder, TracksStateHolderImpl& state)
{
    auto run = std::make_shared<ReverseRun>();
    state.GetTracksState().GetActiveTracks(run->selected);
    if (run->selected.empty())
        return nullptr;
    run->current = state.GetTracksState().GetCurrentPoint();
    run->currentTrack = state.GetTracksState().GetCurrentTrack();
    const TrackTreeAlg alg(holder.GetReader().get());
    if (run->current.first >= 0 && run->current.second >= 0) {
        run->leaf = holder.ResolveToLeaf(run->current.first, run->current.second);
        if (const auto track = holder.GetTrack(run->leaf.first))
            run->leafCount = track->GetPointCount();
    }
    std::vector<int> reversed;
    alg.GetSubsegmentIds(run->selected, reversed);
    run->leafReversed = std::binary_search(reversed.begin(), reversed.end(), run->leaf.first);
    alg.GetParts(run->selected, run->parts);
    for (const std::vector<int>* nodes :
         {&run->parts.files, &run->parts.folders, &run->parts.segments}) {
        for (int node : *nodes)
            AddTurned(*run, holder, node, MirrorSum(holder, node));
    }
    return run;
}

// Reads the points only: the turned points wait beside the track.
void Turn(TurnedSegment& segment)
{
    const double sum = segment.sum;
    segment.turned = Track::Prepare(segment.track->GetTrackData(), [sum](TrackData& data) {
        std::reverse(data.points.begin(), data.points.end());
        if (sum == 0)
            return;
        for (TrackPoint& point : data.points) {
            if (!point.time.IsNull())
                point.time = Time::TimeSeconds(sum - point.time.GetAbsSeconds());
        }
    });
}

void Finish(ReverseRun& run, TrackTreeHolder& holder, TracksStateHolderImpl& state)
{
    for (TurnedSegment& segment : run.segments) {
        segment.track->TakePrepared(*segment.turned);
        holder.MarkFileModified(segment.id);
    }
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
    for (int file : run.parts.files)
        reverser.ReverseFile(file);
    for (int folder : run.parts.folders)
        reverser.ReverseFolder(folder);
    for (int segment : run.parts.segments)
        reverser.ReverseSegment(segment);
    std::vector<int> now;
    for (int id : run.selected)
        now.push_back(reverser.Mover().CurrentId(id));
    batch.reset();
    // The segments took their full updates: the files need their sums only.
    holder.RelinkFiles(now, false);
    cloner.Apply(*holder.GetReader());
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(WithoutPassingIds(*moves)));

    const int track =
        reverser.Mover().CurrentId(run.current.first >= 0 ? run.current.first : run.currentTrack);
    std::sort(now.begin(), now.end());
    state.SetActiveTracks(now, track);
    if (run.leaf.first < 0)
        return;
    const int segment = reverser.Mover().CurrentId(run.leaf.first);
    const int index = run.leafReversed ? run.leafCount - 1 - run.leaf.second : run.leaf.second;
    const TrackTreeHolder::PointAddress point = holder.ConvertPointIndex(track, segment, index);
    state.SetCurrentPoint(point.first, point.second);
}

}  // namespace

bool ReverseSelectedTracks()
{
    CommandWork work(BackgroundWork::Instance());
    const bool started = ReverseSelectedTracks(work);
    // The caller reads the reversed tracks at once: a large reverse is not left to the tick.
    if (started && work.IsBusy())
        work.GetWork().Wait();
    return started;
}

bool ReverseSelectedTracks(CommandWork& work)
{
    return ReverseSelectedTracks(TrackTreeHolder::Instance(), TracksStateHolderImpl::Instance(),
                                 work);
}

bool ReverseSelectedTracks(TrackTreeHolder& holder, TracksStateHolderImpl& state, CommandWork& work)
{
    const std::shared_ptr<ReverseRun> run = Gather(holder, state);
    if (!run)
        return false;
    BackgroundWork::Job job =
        CommandWork::NamedJob(Translator::LoadStr(TreeCommandStringId::REVERSE));
    job.compute = [run](BackgroundWork::Progress& progress) {
        double done = 0;
        for (TurnedSegment& segment : run->segments) {
            if (progress.IsCancelled())
                return;
            Turn(segment);
            done += segment.track->GetPointCount();
            progress.Set(100 * done / std::max(run->points, 1LL));
        }
    };
    job.finish = [run, document = &holder, tracks = &state] { Finish(*run, *document, *tracks); };
    return work.Run(std::move(job), run->points);
}
