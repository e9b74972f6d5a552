/*
 * Scores each record from three groups of three shapes, placed on the record before, the record
 * itself and the one after, then turns high scores into marks. Find only reads the track and Apply
 * writes to it, so the marks must be applied while the point indices still hold.
 */
#include "app/filters/StopScoring.h"

#include <algorithm>

#include "app/document/model/TrackI.h"
#include "core/ParallelChunks.h"

namespace StopScoring {

namespace {

constexpr int MAX_SCORE = 1000;
constexpr int MIN_RECORDS = 5;
// Records scored by one task.
constexpr int CHUNK = 8192;

// The weighted score of a group; false when one of its shapes does not fit.
bool GroupScore(const std::vector<PointRecord>& records, int i, const WindowShape (&group)[3],
                int& score, int (&scores)[3])
{
    for (int k = 0; k < 3; ++k) {
        scores[k] = LocalPrediction::ScoreAt(records, i, group[k], PREDICT_VELOCITY);
        // A negative score means the shape does not fit; the group's score is then left unset and
        // must not be read.
        if (scores[k] < 0)
            return false;
    }
    // The weights add up to 7: scores of 700, 350 and 140 give 520.
    score = (4 * scores[0] + 2 * scores[1] + scores[2]) / 7;
    return true;
}

int ScoreAt(const std::vector<PointRecord>& records, int i)
{
    int before, at, after;
    int scoresBefore[3], scoresAt[3], scoresAfter[3];
    if (!GroupScore(records, i - 1, WindowShapes::VERY_LOCAL_BEFORE, before, scoresBefore) ||
        !GroupScore(records, i, WindowShapes::VERY_LOCAL_AT, at, scoresAt) ||
        !GroupScore(records, i + 1, WindowShapes::VERY_LOCAL_AFTER, after, scoresAfter))
        return 1;
    // With 100 before, 90 after and 210 here, 200 < 210 holds and the result is 420.
    if (2 * std::max(before, after) < at && at > 160)
        return std::min(2 * at, MAX_SCORE);
    // A point that does not stand out can still pass the mark limit: 500 and 420 give 210.
    return std::min(scoresAt[0], scoresAt[1]) / 2;
}

}  // namespace

std::vector<int> Score(const std::vector<PointRecord>& records)
{
    const int count = static_cast<int>(records.size());
    std::vector<int> values(records.size(), 0);
    // The range leaves out two records at each end, which keep their 0. Each task writes only its
    // own elements, so no lock is needed.
    ParallelChunks::Run(count - 4, CHUNK, [&](int first, int last) {
        for (int i = first + 2; i <= last + 2; ++i)
            values[i] = ScoreAt(records, i);
    });
    return values;
}

Marks Find(const TrackI& track)
{
    Marks marks;
    if (track.GetPointCount() < 2)
        return marks;
    const LocalFilterSet set(track);
    if (set.Size() < MIN_RECORDS)
        return marks;
    const std::vector<int> values = Score(set.records);
    // By the index each record carries: a filtered point between records never takes a
    // record's value, even when it shares its time.
    for (size_t k = 0; k < values.size(); ++k) {
        if (values[k] > MARK_ABOVE && set.records[k].index >= 0)
            marks.emplace_back(set.records[k].index, values[k]);
    }
    return marks;
}

int Apply(TrackI& track, const Marks& marks)
{
    for (const auto& mark : marks)
        track.GetPointStatus(mark.first)->SetFilterReason(mark.second);
    return static_cast<int>(marks.size());
}

int Run(TrackI& track)
{
    return Apply(track, Find(track));
}

}  // namespace StopScoring
