#include "app/filters/LocalKinematics.h"

#include <algorithm>
#include <cmath>

#include "app/document/model/FilterReasons.h"
#include "core/ParallelChunks.h"
#include "external/math/TMath.h"

using namespace LocalGeometry;

namespace LocalKinematics {

namespace {

// Records judged by one task of the kinematic check.
constexpr int JUDGED_CHUNK = 16384;
// A receiver stands when it stays that close to a record for this long; the thinning looks
// no further ahead than this many records (the stale marks of a change reach further).
constexpr double STAND_SECONDS = 5;
constexpr size_t STAND_LOOK_AHEAD = 10;

bool Timed(const PointRecord& from, const PointRecord& to)
{
    return Seconds(from, to) > 0;
}

// km/h. A step without time, between fixes of one whole second of a coarse logger, has no
// speed, as in the calculated values.
double StepSpeed(const PointRecord& from, const PointRecord& to)
{
    return Timed(from, to) ? LegSpeed(from, to) : 0;
}

}  // namespace

Motion Measure(const PointRecord& p, const PointRecord& r, const PointRecord& n)
{
    Motion motion;
    motion.speed = StepSpeed(p, r);
    const double half = Seconds(p, n) / 2;
    // Nor does it give an acceleration to the point it leads into or out of.
    if (half <= 0 || !Timed(p, r) || !Timed(r, n))
        return motion;
    const GeoVector v1 = MetricVelocity(p, r);
    const GeoVector accel = (MetricVelocity(r, n) - v1) * (1 / half);
    const double length = v1.Length();
    if (length > TMath<double>::ZERO_TOLERANCE) {
        const GeoVector direction = v1 * (1 / length);
        motion.forward = accel.Dot(direction);
        motion.radial = (accel - direction * motion.forward).Length();
        motion.speedChange = std::fabs(StepSpeed(r, n) - motion.speed) / (2 * half);
    } else {
        motion.forward = accel.Length();
    }
    return motion;
}

int Classify(const Motion& motion)
{
    if (motion.speed >= 1000)
        return FilterReason::HIGH_SPEED;
    if (motion.forward >= 9)
        return FilterReason::HIGH_FORWARD_ACCEL;
    if (motion.forward <= -9)
        return FilterReason::HIGH_BRAKE_ACCEL;
    if (motion.radial >= 18)
        return FilterReason::HIGH_RADIAL_ACCEL;
    if (motion.speedChange >= 9)
        return FilterReason::HIGH_ACCELERATION;
    return 0;
}

namespace {

// Whether the receiver stands at k over the record at r: it and the records after it lie
// within km of k for STAND_SECONDS from k.
bool StandsAt(const PointRecord& k, const std::vector<PointRecord>& records, size_t r, double km)
{
    const size_t end = std::min(records.size(), r + STAND_LOOK_AHEAD + 1);
    for (size_t j = r; j < end; ++j) {
        if (!(FlatDistance(k, records[j]) < km))
            return false;
        if (j > r && Seconds(k, records[j]) >= STAND_SECONDS)
            return true;
    }
    // The set or the look-ahead ended first: the receiver stands when at the pace it left k so
    // far it would still be that close when the time is up.
    const PointRecord& seen = records[end - 1];
    const double seconds = Seconds(k, seen);
    return seconds <= 0 || FlatDistance(k, seen) / seconds * STAND_SECONDS < km;
}

}  // namespace

// Kept records are compacted to the front as the scan goes; the scan only reads ahead of
// what it writes. A record kept at an earlier thinning, by the same or a longer distance, with
// the same neighbours is kept again: only records near a change of the sequence (marked
// STALE_THIN) are looked at, and the ones after a record that leaves.
void ThinTooClose(LocalFilterSet& set, double km)
{
    std::vector<PointRecord>& records = set.records;
    const size_t count = records.size();
    if (count < 3)
        return;
    const bool every =
        !(km <= set.passes.thinnedKm) || !set.passes.incremental || set.HasRemovedAdded();
    set.passes.thinnedKm = km;
    size_t kept = 1;
    bool afterRemoved = false;
    for (size_t i = 1; i + 1 < count; ++i) {
        PointRecord& record = records[i];
        const bool look = every || afterRemoved || (record.stale & PointRecord::STALE_THIN);
        record.stale &= ~PointRecord::STALE_THIN;
        const PointRecord& last = records[kept - 1];
        afterRemoved = look && StandsAt(last, records, i, km);
        if (afterRemoved)
            set.NoteRemoved(record, FilterReason::TOO_CLOSE, static_cast<int>(kept));
        else if (kept++ != i)
            records[kept - 1] = record;
    }
    records[count - 1].stale &= ~PointRecord::STALE_THIN;
    records[kept++] = records[count - 1];
    records.resize(kept);
    set.ChangesDone();
}

namespace {

// Whether the record at `at`, an end of the records judged, leaves: the first when step is +1,
// the last when it is -1, the records from it inwards numbering `count`. Both ends are judged
// alike: the end's leg (outer) is too fast for the next leg in (inner) to go on with; or it
// lies far beyond the receiver's noise from the record next to it, at a speed far above that of
// the next legs in, as a fix thrown off in a sparse log does without ever passing 80 km/h. A
// next leg without time tells nothing of that.
bool EndLeaves(const std::vector<PointRecord>& records, size_t at, int step, size_t count)
{
    constexpr double NOISE_FACTOR = 3;
    constexpr double SPEED_FACTOR = 3;
    constexpr size_t INNER_LEGS = 3;
    const auto record = [&](size_t k) -> const PointRecord& { return records[at + k * step]; };
    const auto speed = [&](size_t k) {
        return LegSpeed(step > 0 ? record(k) : record(k + 1), step > 0 ? record(k + 1) : record(k));
    };
    const auto timed = [&](size_t k) { return std::fabs(Seconds(record(k), record(k + 1))) > 0; };
    const double outer = timed(0) ? speed(0) : 0;
    const double leg = FlatDistance(record(0), record(1));
    // A leg within the receiver's noise never throws the end off.
    if (!(leg >= record(0).NoiseKm()))
        return false;
    if (!timed(1))
        return !(outer < 1000);
    double inner = speed(1);
    if (!(outer < 1000 && (outer <= 2 * inner || outer < 80)))
        return true;
    for (size_t k = 2; k <= INNER_LEGS && k + 1 < count; ++k) {
        if (!timed(k))
            return false;
        inner = std::max(inner, speed(k));
    }
    return leg > NOISE_FACTOR * record(0).NoiseKm() && outer > SPEED_FACTOR * inner;
}

// Whether a run of one to three records after r is to blame for r's motion: the way into the
// run and the way out of it are out of line, and without the run the way from p through r goes
// on fine. Then the run leaves at its own turn, and r stays. end: where the records judged end.
bool RunAfterIsToBlame(const PointRecord& p, const std::vector<PointRecord>& records, size_t r,
                       size_t end)
{
    constexpr size_t LONGEST_RUN = 3;
    if (r + 2 >= end || Classify(Measure(records[r], records[r + 1], records[r + 2])) == 0)
        return false;
    for (size_t run = 1; run <= LONGEST_RUN && r + run + 1 < end; ++run) {
        const size_t last = r + run;
        if (Classify(Measure(records[last - 1], records[last], records[last + 1])) != 0 &&
            Classify(Measure(p, records[r], records[last + 1])) == 0)
            return true;
    }
    return false;
}

// Whether r lies within its noise of where the way from p to n passes at r's time: then what
// its motion seems to be is the receiver's noise.
bool WithinNoise(const PointRecord& p, const PointRecord& r, const PointRecord& n)
{
    const double span = Seconds(p, n);
    const double share = span > 0 ? Seconds(p, r) / span : 0.5;
    const GeoVector passing = p.position + (n.position - p.position) * share;
    return FlatDistance(passing, r.position) < r.NoiseKm();
}

// Whether the way from p to r goes on from the way from b to p: no faster than twice as fast
// (and a walking pace more), and without an acceleration out of line.
bool GoesOn(const PointRecord& b, const PointRecord& p, const PointRecord& r)
{
    constexpr double PACE_KMH = 10;
    return StepSpeed(p, r) <= 2 * StepSpeed(b, p) + PACE_KMH && Classify(Measure(b, p, r)) == 0;
}

// The reason the record at i (before end - 1) leaves, judged from the last record kept (and
// the one kept before that, when there is one); 0 when it stays. A record is never excused for
// a run after it when the way into it does not go on from the way before: then it is the odd
// one.
int Judge(const PointRecord* beforeLast, const PointRecord& last,
          const std::vector<PointRecord>& records, size_t i, size_t end)
{
    const PointRecord& record = records[i];
    if (WithinNoise(last, record, records[i + 1]))
        return 0;
    const int reason = Classify(Measure(last, record, records[i + 1]));
    if (reason != 0) {
        const bool cameInLine = !beforeLast || GoesOn(*beforeLast, last, record);
        return cameInLine && RunAfterIsToBlame(last, records, i, end) ? 0 : reason;
    }
    // After a pause the record may start a new way: judged again by what follows it.
    if (Seconds(last, record) >= 60 && i + 3 < end)
        return Classify(Measure(record, records[i + 1], records[i + 2]));
    return 0;
}

}  // namespace

void CheckKinematics(LocalFilterSet& set)
{
    std::vector<PointRecord>& records = set.records;
    const size_t count = records.size();
    if (count < 4)
        return;
    size_t first = 0;
    while (first + 2 < count && EndLeaves(records, first, 1, count - first)) {
        set.NoteRemoved(records[first], FilterReason::HIGH_SPEED, 0);
        ++first;
    }
    // The last records are judged as the first are, before the records ahead of them: else the
    // way into a thrown last record would count against each of them in turn.
    size_t end = count;
    while (end >= first + 4 && EndLeaves(records, end - 1, -1, end - first))
        --end;
    // Each record judged from the one before it, in parallel: what the scan finds wherever
    // the record before was kept.
    std::vector<signed char> judged(end);
    ParallelChunks::Run(static_cast<int>(end - first - 2), JUDGED_CHUNK, [&](int from, int to) {
        for (size_t i = first + 1 + from; i <= first + 1 + to; ++i) {
            const PointRecord* beforeLast = i >= first + 2 ? &records[i - 2] : nullptr;
            judged[i] =
                static_cast<signed char>(Judge(beforeLast, records[i - 1], records, i, end));
        }
    });
    size_t kept = 0;
    records[kept++] = records[first];
    // The parallel judging took the two records before i as kept.
    bool previousKept = true, keptBeforeThat = true;
    for (size_t i = first + 1; i + 1 < end; ++i) {
        const PointRecord* beforeLast = kept >= 2 ? &records[kept - 2] : nullptr;
        const int reason = previousKept && keptBeforeThat
                               ? judged[i]
                               : Judge(beforeLast, records[kept - 1], records, i, end);
        keptBeforeThat = previousKept;
        previousKept = reason == 0;
        if (reason != 0)
            set.NoteRemoved(records[i], reason, static_cast<int>(kept));
        else
            records[kept++] = records[i];
    }
    const PointRecord lastRecord = records[end - 1];
    if (StepSpeed(records[kept - 1], lastRecord) >= 1000)
        set.NoteRemoved(lastRecord, FilterReason::HIGH_SPEED, static_cast<int>(kept));
    else
        records[kept++] = lastRecord;
    for (size_t i = end; i < count; ++i)
        set.NoteRemoved(records[i], FilterReason::HIGH_SPEED, static_cast<int>(kept));
    records.resize(kept);
    set.ChangesDone();
}

}  // namespace LocalKinematics
