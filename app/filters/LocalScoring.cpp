#include "app/filters/LocalScoring.h"

#include <algorithm>
#include <functional>

#include "app/document/model/FilterReasons.h"
#include "core/ParallelChunks.h"

namespace {

constexpr int MAX_SCORE = 1000;

// A handful of values: insertion sort beats the general sort and allocates nothing.
void SortFew(int* values, int count)
{
    for (int i = 1; i < count; ++i) {
        const int value = values[i];
        int j = i;
        for (; j > 0 && values[j - 1] > value; --j)
            values[j] = values[j - 1];
        values[j] = value;
    }
}

// The third smallest of five.
int MedianOfFive(const int* values)
{
    int sorted[5];
    std::copy(values, values + 5, sorted);
    SortFew(sorted, 5);
    return sorted[2];
}

// Whether the record at j was filled into a gap next to the record at i: made from i itself,
// it lies on a way through i, whatever i is.
bool FilledBeside(const std::vector<PointRecord>& records, int i, int j)
{
    if (records[j].index >= 0)
        return false;
    const int step = j < i ? 1 : -1;
    for (int k = j + step; k != i; k += step) {
        if (records[k].index >= 0)
            return false;
    }
    return true;
}

// Whether the shape at i predicts without records filled in beside i.
bool ApartFromOwnFills(const std::vector<PointRecord>& records, int i, const WindowShape& shape)
{
    for (int j : {i - shape.a, i - shape.b, i + shape.c, i + shape.d}) {
        if (FilledBeside(records, i, j))
            return false;
    }
    return true;
}

// The prediction score of the record at i with the shape; 0 when the record lies within its
// noise of a prediction made without records filled in beside it (then withinNoise is set),
// -1 when the shape does not fit.
int NoisyScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind,
                 const RecordPairs& pairs, bool& withinNoise)
{
    double offKm;
    const int score = LocalPrediction::ScoreAt(records, i, shape, kind, pairs, offKm);
    if (score < 0 || offKm >= records[i].NoiseKm() || !ApartFromOwnFills(records, i, shape))
        return score;
    withinNoise = true;
    return 0;
}

int GroupScore(const std::vector<PointRecord>& records, int i, const WindowShape (&group)[3],
               int kind, const RecordPairs& pairs, bool& withinNoise)
{
    const int s1 = NoisyScoreAt(records, i, group[0], kind, pairs, withinNoise);
    const int s2 = NoisyScoreAt(records, i, group[1], kind, pairs, withinNoise);
    const int s3 = NoisyScoreAt(records, i, group[2], kind, pairs, withinNoise);
    return (4 * s1 + 2 * s2 + s3) / 7;
}

}  // namespace

void VoteSheet::Clear()
{
    std::fill(m_slots, m_slots + 11, 0);
    m_ownCount = 0;
    m_withinNoise = 0;
}

void VoteSheet::Vote(int offset, int score)
{
    int& slot = m_slots[offset + 5];
    slot = std::max(slot, score);
}

void VoteSheet::AddOwn(int score)
{
    if (m_ownCount < MAX_OWN)
        m_own[m_ownCount++] = score;
}

int VoteSheet::Decide() const
{
    if (m_withinNoise >= 2)
        return 0;
    int own[MAX_OWN];
    std::copy(m_own, m_own + m_ownCount, own);
    SortFew(own, m_ownCount);
    const bool any = m_ownCount > 0;
    const int median = any ? own[m_ownCount / 2] : 0;
    const int low = any ? own[0] : 0;
    const int high = any ? own[m_ownCount - 1] : 0;
    const int before = MedianOfFive(m_slots);
    const int after = MedianOfFive(m_slots + 6);
    int score;
    if (std::max(before, after) * 3 / 2 < median)
        score = median;
    else if (median > 200 && before < 250 && after < 250)
        score = (high + low) / 2;
    else
        score = std::max(std::min(before, after), (high + 2 * low) / 3);
    return std::min(score, MAX_SCORE);
}

namespace {

// Records scored by one task of a parallel scoring, and the fewest records worth threads.
constexpr int CHUNK = 4096;
constexpr size_t PARALLEL_FROM = 2048;

// A record within its noise of one of its own group's predictions is never inconsistent: its
// neighbours' groups, which only weigh against its own, are not asked then.
void ScoreVeryLocalAt(std::vector<PointRecord>& records, int i, int mode, const RecordPairs& pairs)
{
    bool withinNoise = false;
    const int at = GroupScore(records, i, WindowShapes::VERY_LOCAL_AT, mode, pairs, withinNoise);
    int score = 0;
    if (!withinNoise) {
        // A neighbour within its own noise excuses the neighbour, not the record.
        bool neighbourWithinNoise = false;
        const int before = GroupScore(records, i - 1, WindowShapes::VERY_LOCAL_BEFORE, mode, pairs,
                                      neighbourWithinNoise);
        const int after = GroupScore(records, i + 1, WindowShapes::VERY_LOCAL_AFTER, mode, pairs,
                                     neighbourWithinNoise);
        score = 2 * std::max(before, after) < at && at > 160 ? std::min(2 * at, MAX_SCORE) : at / 2;
    }
    records[i].veryLocalScore = static_cast<short>(score);
    records[i].stale &= ~PointRecord::STALE_VERY_LOCAL;
}

// The local scores of the records first..last from every prediction that votes for them.
void ScoreLocalRange(std::vector<PointRecord>& records, int first, int last, int mode)
{
    const int count = static_cast<int>(records.size());
    std::vector<VoteSheet> sheets(last - first + 1);
    const RecordPairs pairs(records, std::max(0, first - 10), std::min(count - 1, last + 10));
    const auto sheet = [&](int j) {
        return j >= first && j <= last ? &sheets[j - first] : nullptr;
    };
    for (int i = std::max(0, first - 5); i <= std::min(count - 1, last + 5); ++i) {
        for (const WindowShape& shape : WindowShapes::LOCAL) {
            bool withinNoise = false;
            const int score = NoisyScoreAt(records, i, shape, mode, pairs, withinNoise);
            if (score < 0)
                continue;
            if (VoteSheet* voter = sheet(i - shape.a))
                voter->Vote(shape.a, score);
            if (VoteSheet* voter = sheet(i - shape.b))
                voter->Vote(shape.b, score);
            if (VoteSheet* own = sheet(i)) {
                own->AddOwn(score * 12 / (shape.a + shape.b + shape.c + shape.d));
                if (withinNoise)
                    own->SetWithinNoise();
            }
            if (VoteSheet* voter = sheet(i + shape.c))
                voter->Vote(-shape.c, score);
            if (VoteSheet* voter = sheet(i + shape.d))
                voter->Vote(-shape.d, score);
        }
    }
    for (int j = first; j <= last; ++j) {
        records[j].localScore = static_cast<short>(sheets[j - first].Decide());
        records[j].stale &= ~PointRecord::STALE_LOCAL;
    }
}

// The positions first..last whose records carry the stale bit, all of them when every is set.
std::vector<int> StalePositions(std::vector<PointRecord>& records, int first, int last,
                                unsigned char bit, bool every)
{
    std::vector<int> positions;
    for (int i = first; i <= last; ++i) {
        if (every)
            records[i].stale |= bit;
        if (records[i].stale & bit)
            positions.push_back(i);
    }
    return positions;
}

// Runs body over the positions, in pieces of neighbouring ones; in parallel when there are
// enough of them to pay for the threads.
void ForRuns(const std::vector<int>& positions, const std::function<void(int, int)>& body)
{
    std::vector<std::pair<int, int>> runs;
    for (int position : positions) {
        if (!runs.empty() && runs.back().second + 1 == position &&
            position - runs.back().first < CHUNK)
            runs.back().second = position;
        else
            runs.emplace_back(position, position);
    }
    const int chunk = positions.size() < PARALLEL_FROM ? static_cast<int>(runs.size()) : 1;
    ParallelChunks::Run(static_cast<int>(runs.size()), chunk, [&](int first, int last) {
        for (int r = first; r <= last; ++r)
            body(runs[r].first, runs[r].second);
    });
}

}  // namespace

namespace LocalScoring {

void ScoreVeryLocal(LocalFilterSet& set)
{
    set.reasonCode = FilterReason::VERY_LOCAL_INCONSISTENCY;
    std::vector<PointRecord>& records = set.records;
    const int count = set.Size();
    LocalFilterSet::PassState& passes = set.passes;
    const std::vector<int> stale = StalePositions(
        records, 5, count - 6, PointRecord::STALE_VERY_LOCAL,
        passes.veryLocalMode != set.mode || !passes.incremental || set.HasRemovedAdded());
    passes.veryLocalMode = set.mode;
    ForRuns(stale, [&](int first, int last) {
        const RecordPairs pairs(records, std::max(0, first - 6), std::min(count - 1, last + 6));
        for (int i = first; i <= last; ++i)
            ScoreVeryLocalAt(records, i, set.mode, pairs);
    });
    for (int i = 5; i <= count - 6; ++i)
        records[i].score = records[i].veryLocalScore;
    // The records at the ends keep the score they had, which the next prune must see too.
    passes.rescored = stale;
    for (int i = 0; i < std::min(5, count); ++i)
        passes.rescored.push_back(i);
    for (int i = std::max(5, count - 5); i < count; ++i)
        passes.rescored.push_back(i);
    passes.rescoredValid = true;
}

void ScoreLocal(LocalFilterSet& set)
{
    set.reasonCode = FilterReason::LOCAL_INCONSISTENCY;
    std::vector<PointRecord>& records = set.records;
    const int count = set.Size();
    if (count < 5)
        return;
    LocalFilterSet::PassState& passes = set.passes;
    passes.rescored = StalePositions(
        records, 0, count - 1, PointRecord::STALE_LOCAL,
        passes.localMode != set.mode || !passes.incremental || set.HasRemovedAdded());
    passes.localMode = set.mode;
    ForRuns(passes.rescored,
            [&](int first, int last) { ScoreLocalRange(records, first, last, set.mode); });
    for (PointRecord& record : records)
        record.score = record.localScore;
    passes.rescoredValid = true;
}

int Prune(LocalFilterSet& set, int limit)
{
    std::vector<PointRecord>& records = set.records;
    LocalFilterSet::PassState& passes = set.passes;
    int& lastLimit = set.reasonCode == FilterReason::LOCAL_INCONSISTENCY
                         ? passes.localPruneLimit
                         : passes.veryLocalPruneLimit;
    // A record not scored anew has the score with which it passed the last prune after the
    // same kind of scoring: only a lower limit can take it now.
    size_t first = 0;
    if (passes.incremental && passes.rescoredValid && lastLimit > 0 && limit >= lastLimit) {
        first = records.size();
        for (int position : passes.rescored) {
            if (records[position].score >= limit)
                first = std::min(first, static_cast<size_t>(position));
        }
    }
    lastLimit = limit;
    size_t kept = first;
    for (size_t i = first; i < records.size(); ++i) {
        const PointRecord& record = records[i];
        if (record.score >= limit)
            set.NoteRemoved(record, record.score * 1000 + set.reasonCode, static_cast<int>(kept));
        else
            records[kept++] = record;
    }
    const int removed = static_cast<int>(records.size() - kept);
    records.resize(kept);
    set.ChangesDone();
    return removed;
}

}  // namespace LocalScoring
