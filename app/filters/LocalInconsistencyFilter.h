#pragma once

#include <functional>

#include "app/filters/LocalFilterSet.h"

// The local-inconsistency filter on a working set: thinning and kinematic checks, gap
// filling, then scoring and pruning in passes until no score passes its limit. Removed points
// are noted in the set, the survivors keep their last score; the track is not touched.
//
// A set that starts with fewer than five records is only thinned and checked for its
// kinematics: its gaps are not filled, so it never grows into the scorings.
class LocalInconsistencyFilter
{
public:
    explicit LocalInconsistencyFilter(LocalFilterSet& set);

    // Tells how far the run has come, 0 to 1; false stops it.
    typedef std::function<bool(double)> Progress;

    // tolerance 0 to 100: the local limit runs from 200 to 800. False when progress stopped
    // the run: then the set is left half done.
    bool Run(int tolerance, const Progress& progress = Progress());
    // The passes the refinements took, for measuring.
    int GetRefinementPasses() const { return m_passes; }

    static int LocalLimit(int tolerance) { return tolerance * 600 / 100 + 200; }

private:
    void Prepass();
    // The refinement's passes take the part of the run from start to end.
    void Refine(int tolerance, double start, double end);
    // False once the run is to stop.
    bool Report(double fraction);
    // Runs the passes; false once a pass removed nothing or the last pass has run.
    bool RefinementPass(int pass, int limit);
    void FillGapsByVelocity();
    void ScoreVeryLocalAndPrune();

    LocalFilterSet& m_set;
    bool m_fillGaps;
    int m_passes = 0;
    Progress m_progress;
    bool m_stopped = false;
};
