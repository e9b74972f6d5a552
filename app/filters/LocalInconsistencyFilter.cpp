#include "app/filters/LocalInconsistencyFilter.h"

#include "app/filters/LocalKinematics.h"
#include "app/filters/LocalScoring.h"

using namespace LocalKinematics;
using namespace LocalScoring;

namespace {

constexpr int MAX_PASSES = 20;
constexpr int VERY_LOCAL_LIMIT = 200;
// The prepass's limits for the very local and the local scores.
constexpr int PREPASS_VERY_LOCAL_LIMIT = 250;
constexpr int PREPASS_LOCAL_LIMIT = 800;

}  // namespace

LocalInconsistencyFilter::LocalInconsistencyFilter(LocalFilterSet& set)
    : m_set(set), m_fillGaps(set.Size() >= 5)
{}

bool LocalInconsistencyFilter::Run(int tolerance, const Progress& progress)
{
    m_progress = progress;
    m_stopped = false;
    // The parts of the run its steps take, for the progress: the first prepass and refinement
    // face every error, the second ones what the first left.
    Prepass();
    if (tolerance == 100 || !Report(0.35))
        return Report(1);
    Refine(tolerance, 0.35, 0.7);
    if (!Report(0.7))
        return false;
    Prepass();
    if (!Report(0.8))
        return false;
    Refine(tolerance, 0.8, 1);
    return Report(1);
}

bool LocalInconsistencyFilter::Report(double fraction)
{
    m_stopped = m_stopped || (m_progress && !m_progress(fraction));
    return !m_stopped;
}

void LocalInconsistencyFilter::Prepass()
{
    // Records added earlier were predicted from points that may have gone since; left in,
    // they would bend the kinematics of the points beside them.
    m_set.RemoveAddedRecords();
    ThinTooClose(m_set, 0.001);
    CheckKinematics(m_set);
    FillGapsByVelocity();
    m_set.mode = LocalFilterSet::BEZIER;
    ScoreVeryLocal(m_set);
    Prune(m_set, PREPASS_VERY_LOCAL_LIMIT);
    ScoreLocal(m_set);
    Prune(m_set, PREPASS_LOCAL_LIMIT);
    CheckKinematics(m_set);
}

void LocalInconsistencyFilter::FillGapsByVelocity()
{
    if (!m_fillGaps)
        return;
    const int mode = m_set.mode;
    m_set.mode = LocalFilterSet::VELOCITY;
    m_set.FillGaps(2);
    m_set.mode = mode;
}

void LocalInconsistencyFilter::ScoreVeryLocalAndPrune()
{
    ScoreVeryLocal(m_set);
    Prune(m_set, VERY_LOCAL_LIMIT);
}

void LocalInconsistencyFilter::Refine(int tolerance, double start, double end)
{
    const int limit = LocalLimit(tolerance);
    ScoreVeryLocalAndPrune();
    for (int pass = 1; RefinementPass(pass, limit); ++pass) {
        if (!Report(start + (end - start) * pass / MAX_PASSES))
            return;
    }
    ScoreVeryLocalAndPrune();
}

bool LocalInconsistencyFilter::RefinementPass(int pass, int limit)
{
    ++m_passes;
    ThinTooClose(m_set, 0.0003);
    ScoreLocal(m_set);
    int removed = Prune(m_set, limit);
    ScoreLocal(m_set);
    removed += Prune(m_set, limit);
    if (removed == 0 || pass == MAX_PASSES)
        return false;
    ScoreVeryLocalAndPrune();
    if (pass % 2 == 1) {
        m_set.RemoveAddedRecords();
        FillGapsByVelocity();
        m_set.mode = LocalFilterSet::BEZIER;
    }
    return true;
}
