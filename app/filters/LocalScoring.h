#pragma once

#include "app/filters/LocalFilterSet.h"

// The votes that one record collects in a local scoring: the best score of every prediction
// made with it as a neighbour, by its place relative to the predicted point (-5..+5), and the
// scores of its own predictions, weighted by how close their neighbours lie.
class VoteSheet
{
public:
    VoteSheet() { Clear(); }

    void Clear();
    // offset -5..-1 or 1..5: the predicted point lies that far after (+) or before (-) it.
    void Vote(int offset, int score);
    // At most eight: one per local shape.
    void AddOwn(int score);
    // One of its own predictions lies within the record's noise of it.
    void SetWithinNoise() { ++m_withinNoise; }
    // The record's score, 0 to 1000; 0 when it lies within its noise of two of its own
    // predictions: one alone may be made with a neighbour thrown off as far as the record.
    int Decide() const;

private:
    static constexpr int MAX_OWN = 8;

    int m_slots[11];
    int m_own[MAX_OWN];
    int m_ownCount;
    int m_withinNoise;
};

// The scorings keep each record's last score of their kind and score anew only the records near
// a change of the sequence since (see LocalFilterSet::NoteChange), in parallel where there are
// many; a prune after them looks only at what was scored anew unless its limit is lower than the
// last one. What they give is what scoring every record every time gives.
namespace LocalScoring {

// A prediction that lies within the predicted record's noise (PointRecord::noiseDm) of it scores
// 0, and a record within its noise of its own predictions (one of the very-local group, two of
// the local shapes) scores 0: ordinary receiver noise is never inconsistent, however slowly
// the track moves.
//
// Reason 92. For every record with five records on each side: the groups of predictions of
// it and of its two neighbours (without it); a record that departs clearly more than its
// neighbours gets twice its group's score, any other half of it. Needs eleven records.
void ScoreVeryLocal(LocalFilterSet& set);
// Reason 91. Every record's score from its vote sheet over the eight local shapes. Needs five
// records.
void ScoreLocal(LocalFilterSet& set);
// Removes every record scored at or over the limit, noting score * 1000 + the current reason
// code; returns how many left.
int Prune(LocalFilterSet& set, int limit);

}  // namespace LocalScoring
