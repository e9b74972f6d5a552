/*
 * Moves a node by making a copy before the reference, then removing the original. The copy comes
 * first because the record and the parameters are read from the old node. Each copy is entered in
 * a map from old to new id, which CurrentId follows, and in the change recorder, which the caller
 * supplies.
 */
#include "app/document/treecommands/TreeNodeMover.h"

#include <vector>

#include "app/document/tree/ParamsClonerI.h"
#include "app/document/tree/TrackTreeChangeRecorderI.h"
#include "app/document/tree/TrackTreeHolder.h"

TreeNodeMover::TreeNodeMover(TrackTreeHolder& holder, TrackTreeChangeRecorderI& recorder,
                             ParamsClonerI& cloner)
    : m_holder(holder), m_recorder(recorder), m_cloner(cloner)
{}

int TreeNodeMover::CurrentId(int id) const
{
    // Follows a chain of moves: if 5 became 9 and 9 became 12, asking for 5 gives 12. An id that
    // was never moved comes back as it is.
    for (auto found = m_moves.find(id); found != m_moves.end(); found = m_moves.find(id))
        id = found->second;
    return id;
}

bool TreeNodeMover::MoveNode(int node, Mode mode, int reference)
{
    const TrackTreeReaderI& reader = *m_holder.GetReader();
    const TrackTreeElemI* n = reader.GetElem(node);
    const TrackTreeElemI* r = reader.GetElem(reference);
    if (node < 0 || !n || reference <= 0 || !r || n->GetType() == TrackTreeElemI::FILE ||
        n->GetType() != r->GetType() || r->GetParentId() < 0)
        return false;
    const int moved = Recreate(node, r->GetParentId(), reference);
    if (moved < 0)
        return false;
    if (n->GetType() == TrackTreeElemI::FOLDER && mode == FOLDER_WITH_SEGMENTS) {
        std::vector<int> children;
        n->GetChildIds(children);
        // Children are taken from last to first, each placed before the one made just earlier: for
        // A, B, C the new folder holds C, then B C, then A B C. The first one made has nothing to
        // stand before and gets -1.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const std::vector<int> placed = TrackTreeAlg(&reader).GetChildIds(moved);
            if (!reader.IsSegment(*child) ||
                Recreate(*child, moved, placed.empty() ? -1 : placed.front()) < 0)
                continue;
            RemoveOld(*child);
        }
    }
    // The old folder goes last, since its child list is needed until its segments have been made
    // again.
    RemoveOld(node);
    return true;
}

int TreeNodeMover::Recreate(int node, int parent, int position)
{
    const TrackTreeReaderI& reader = *m_holder.GetReader();
    int made = -1;
    if (reader.IsSegment(node)) {
        TrackInfo::Segment record;
        if (!reader.GetSegment(node, record))
            return -1;
        made = m_holder.AddSegmentInPlaceOf(parent, record, node, position);
    } else {
        TrackInfo::Folder record;
        if (!reader.GetFolder(node, record))
            return -1;
        made = m_holder.AddFolder(parent, record, position);
    }
    if (made < 0)
        return -1;
    m_moves[node] = made;
    // The parameters are cloned while the old node still exists, so RemoveOld must come after
    // this.
    m_cloner.CloneParams(node, made);
    m_recorder.AddAddedId(made);
    m_recorder.AddChangedId(parent);
    return made;
}

void TreeNodeMover::RemoveOld(int node)
{
    std::vector<int> removed;
    m_holder.RemoveNode(node, removed);
    m_recorder.AddRemovedIds(removed);
}
