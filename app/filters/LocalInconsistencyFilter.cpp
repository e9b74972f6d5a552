#include "app/filters/LocalInconsistencyFilter.h"

#include "app/filters/LocalKinematics.h"
#include "app/filters/LocalScoring.h"

using namespace LocalKinematics;
using namespace LocalScoring;

namespace {

constexpr int MAX_PASSES = 20;
constexpr int VERY_LOCAL_LIMIT = 200;

}  // namespace

LocalInconsistencyFilter::LocalInconsistencyFilter(LocalFilterSet& set)
    : m_set(set), m_fillGaps(set.Size() >= 5)
{}

void LocalInconsistencyFilter::Run(int tolerance)
{
    Prepass();
    if (tolerance == 100)
        return;
    Refine(tolerance);
    Prepass();
    Refine(tolerance);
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
    Prune(m_set, 250);
    ScoreLocal(m_set);
    Prune(m_set, 800);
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

void LocalInconsistencyFilter::Refine(int tolerance)
{
    const int limit = LocalLimit(tolerance);
    ScoreVeryLocalAndPrune();
    for (int pass = 1; RefinementPass(pass, limit); ++pass) {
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
