#pragma once

#include <map>

class ParamsClonerI;
class TrackTreeChangeRecorderI;
class TrackTreeHolder;

// Moves folders and segments inside the tree by making them again before a reference node
// and removing the old ones: a moved node gets a new id, with the old one's colour, hidden
// state and flag; a moved segment keeps its points, lists and values. Every step goes into the
// change record.
class TreeNodeMover
{
public:
    enum Mode
    {
        SEGMENT_ALONE = 0,
        FOLDER_WITH_SEGMENTS = 2
    };

    // None of them is owned; all outlive the mover.
    TreeNodeMover(TrackTreeHolder& holder, TrackTreeChangeRecorderI& recorder,
                  ParamsClonerI& cloner);

    // Puts the node before the reference, a node of the same kind under a parent; false,
    // nothing changed, for a file, an unknown node or nodes of different kinds.
    bool MoveNode(int node, Mode mode, int reference);
    // The id the node has now, following every move it made.
    int CurrentId(int id) const;

private:
    // The node made again under parent before position; its new id, or -1.
    int Recreate(int node, int parent, int position);
    // Removes the old node with what is left below it, recording the removed ids.
    void RemoveOld(int node);

    TrackTreeHolder& m_holder;
    TrackTreeChangeRecorderI& m_recorder;
    ParamsClonerI& m_cloner;
    std::map<int, int> m_moves;
};
