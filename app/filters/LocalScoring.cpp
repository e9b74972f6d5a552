#include "app/filters/LocalScoring.h"

#include <algorithm>

#include "app/document/FilterReasons.h"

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

int GroupScore(const std::vector<PointRecord>& records, int i, const WindowShape (&group)[3],
               int kind)
{
    const int s1 = LocalPrediction::ScoreAt(records, i, group[0], kind);
    const int s2 = LocalPrediction::ScoreAt(records, i, group[1], kind);
    const int s3 = LocalPrediction::ScoreAt(records, i, group[2], kind);
    return (4 * s1 + 2 * s2 + s3) / 7;
}

}  // namespace

void VoteSheet::Clear()
{
    std::fill(m_slots, m_slots + 11, 0);
    m_ownCount = 0;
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

namespace LocalScoring {

void ScoreVeryLocal(LocalFilterSet& set)
{
    set.reasonCode = FilterReason::VERY_LOCAL_INCONSISTENCY;
    std::vector<PointRecord>& records = set.records;
    const int count = set.Size();
    for (int i = 5; i <= count - 6; ++i) {
        const int before = GroupScore(records, i - 1, WindowShapes::VERY_LOCAL_BEFORE, set.mode);
        const int at = GroupScore(records, i, WindowShapes::VERY_LOCAL_AT, set.mode);
        const int after = GroupScore(records, i + 1, WindowShapes::VERY_LOCAL_AFTER, set.mode);
        if (2 * std::max(before, after) < at && at > 160)
            records[i].score = std::min(2 * at, MAX_SCORE);
        else
            records[i].score = at / 2;
    }
}

// A record's sheet takes votes from the predictions at most five records away, so sixteen
// sheets in a ring hold every sheet still open; each record is decided once the scan has
// passed five records beyond it.
void ScoreLocal(LocalFilterSet& set)
{
    set.reasonCode = FilterReason::LOCAL_INCONSISTENCY;
    std::vector<PointRecord>& records = set.records;
    const int count = set.Size();
    if (count < 5)
        return;
    constexpr int RING = 16;
    VoteSheet sheets[RING];
    for (int i = 0; i < count; ++i) {
        for (const WindowShape& shape : WindowShapes::LOCAL) {
            const int score = LocalPrediction::ScoreAt(records, i, shape, set.mode);
            if (score < 0)
                continue;
            sheets[(i - shape.a) % RING].Vote(shape.a, score);
            sheets[(i - shape.b) % RING].Vote(shape.b, score);
            sheets[i % RING].AddOwn(score * 12 / (shape.a + shape.b + shape.c + shape.d));
            sheets[(i + shape.c) % RING].Vote(-shape.c, score);
            sheets[(i + shape.d) % RING].Vote(-shape.d, score);
        }
        const int done = i - 5;
        if (done >= 0) {
            records[done].score = sheets[done % RING].Decide();
            sheets[done % RING].Clear();
        }
    }
    for (int done = std::max(0, count - 5); done < count; ++done)
        records[done].score = sheets[done % RING].Decide();
}

int Prune(LocalFilterSet& set, int limit)
{
    std::vector<PointRecord>& records = set.records;
    size_t kept = 0;
    for (const PointRecord& record : records) {
        if (record.score >= limit)
            set.NoteRemoved(record, record.score * 1000 + set.reasonCode);
        else
            records[kept++] = record;
    }
    const int removed = static_cast<int>(records.size() - kept);
    records.resize(kept);
    return removed;
}

}  // namespace LocalScoring
