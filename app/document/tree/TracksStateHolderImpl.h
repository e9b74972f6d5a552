#pragma once

#include <set>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/tree/ParamsClonerI.h"
#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/document/tree/TracksState.h"

class TrackTreeReaderI;

// Keeps the tracks state of the open document (the hidden segments with the three-way state
// of every node, the active tracks, the current track and point, flags, the highlighted track,
// the selected points and the anchors of a range selection) and the track colours. GUI thread
// only, no locks.
//
// It follows the tree through GEvent::TREE_CHANGED at priority 3, before any other subscriber:
// new segments take the next colour of the cycle, files and folders grey, unless they already
// have one (a tree edit cloned it); removed nodes leave every set. It raises ACTIVE_CHANGED when
// the active tracks change or the last file goes, HIDDEN_CHANGED when hidden segments change
// (when asked) and CURRENT_POINT when the current point changes.
//
// The current point survives switching files: each file remembers its last current point,
// which becomes current again when the file's track is made current and the point lies in it.
class TracksStateHolderImpl : public ParamsClonerI
{
public:
    enum HideMode
    {
        HIDE = 0,
        SHOW = 1,
        TOGGLE = 2  // hides all, or shows all when all are hidden already
    };
    typedef std::pair<int, int> Anchor;  // (file id, index within the file)

    static TracksStateHolderImpl& Instance();
    // Creates the holder, so that it hears every tree change from then on.
    static void EnsureCreated();

    // Subscribes to the program's bus; the program uses Instance().
    TracksStateHolderImpl();
    ~TracksStateHolderImpl() override;
    TracksStateHolderImpl(const TracksStateHolderImpl&) = delete;
    TracksStateHolderImpl& operator=(const TracksStateHolderImpl&) = delete;

    const TracksStateI& GetTracksState() const { return m_state; }
    TrackDrawAttrsImpl& GetTrackColors() { return m_colors; }

    // Hides or shows every segment at or below the ids (a HideMode; other values do nothing).
    void SetTracksHidden(const std::vector<int>& ids, int mode, bool raise);
    void SetTrackHidden(int id, int mode, bool raise);
    // Rebuilds the drawing records when the id differs from the one held; no event.
    void SetHighlightedTrack(int id);
    void SetTrackFlag(int id, bool on);
    // The active set becomes ids, current the current track (with its file's remembered point).
    void SetActiveTracks(const std::vector<int>& ids, int current);
    void SetActiveTrack(int id);
    // Makes a point current. A track other than the current one is replaced by its active
    // ancestor (or its file), the index converted; an index outside the track means no point.
    void SetCurrentPoint(int track, int index);
    std::set<int>& GetSelectedPoints() { return m_selected; }
    // True when the point and the one anchored before lie in one file at different indexes,
    // forming a range. A third anchor starts over.
    bool AddPointAnchor(int track, int index);
    void GetPointAnchors(std::vector<Anchor>& out) const { out = m_anchors; }

    // The target takes the source's colour, hidden or shown state and flag, without events.
    void CloneParams(int source, int target) override;
    // The same without the hidden state, which costs a walk over the whole tree; for callers
    // that hide many nodes at once afterwards.
    void CloneColorAndFlag(int source, int target);

private:
    void OnTreeChanged();
    void ColorAdded(const std::vector<int>& added);
    void ForgetRemoved(const std::vector<int>& removed);
    void RecomputeTrackStates();
    // Returns bit 1 for a hidden segment at or below id, bit 2 for a shown one.
    int CollectStates(const TrackTreeReaderI& tree, int id);
    void SetCurrentTrack(int id);
    void ResetCurrentPoint();
    void UpdateCurrentPath();
    // The track itself when active, else its nearest active ancestor, else its file; -1 for
    // an unknown id.
    int FindActiveAncestor(int id) const;

    TracksState m_state;
    TrackDrawAttrsImpl m_colors;
    std::set<int> m_selected;
    std::set<int> m_hidden;
    std::vector<Anchor> m_anchors;
    // The bus keeps its handlers for good; they call in only while this lives.
    boost::shared_ptr<int> m_alive;
};
