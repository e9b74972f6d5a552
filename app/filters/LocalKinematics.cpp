#include "app/filters/LocalKinematics.h"

#include <cmath>

#include "app/document/model/FilterReasons.h"
#include "app/filters/ParallelChunks.h"
#include "external/math/TMath.h"

using namespace LocalGeometry;

namespace LocalKinematics {

namespace {

// Records judged by one task of the kinematic check.
constexpr int JUDGED_CHUNK = 16384;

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
        afterRemoved =
            look && FlatDistance(last, record) < km && FlatDistance(last, records[i + 1]) < km;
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

// Whether the first of three records starts at a speed the next leg does not go on with; a
// next leg without time tells nothing of that.
bool StartsTooFast(const PointRecord& a, const PointRecord& b, const PointRecord& c)
{
    const double first = StepSpeed(a, b);
    if (!Timed(b, c))
        return !(first < 1000);
    return !(first < 1000 && (first <= 2 * StepSpeed(b, c) || first < 80));
}

// Whether r fails only for the way on to n: n is out of line seen from r, and without n the
// way from p through r goes on fine. Then n leaves at its own turn, and r stays.
bool NextIsToBlame(const PointRecord& p, const PointRecord& r, const PointRecord& n,
                   const PointRecord& afterN)
{
    return Classify(Measure(r, n, afterN)) != 0 && Classify(Measure(p, r, afterN)) == 0;
}

// The reason the record at i (not the last) leaves, judged from the last record kept; 0 when
// it stays.
int Judge(const PointRecord& last, const std::vector<PointRecord>& records, size_t i)
{
    const size_t count = records.size();
    const PointRecord& record = records[i];
    const int reason = Classify(Measure(last, record, records[i + 1]));
    if (reason != 0) {
        const bool excused =
            i + 2 < count && NextIsToBlame(last, record, records[i + 1], records[i + 2]);
        return excused ? 0 : reason;
    }
    // After a pause the record may start a new way: judged again by what follows it.
    if (Seconds(last, record) >= 60 && i + 3 < count)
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
    while (first + 2 < count &&
           StartsTooFast(records[first], records[first + 1], records[first + 2])) {
        set.NoteRemoved(records[first], FilterReason::HIGH_SPEED, 0);
        ++first;
    }
    // Each record judged from the one before it, in parallel: what the scan finds wherever
    // the record before was kept.
    std::vector<signed char> judged(count);
    ParallelChunks::Run(static_cast<int>(count - first - 2), JUDGED_CHUNK, [&](int from, int to) {
        for (size_t i = first + 1 + from; i <= first + 1 + to; ++i)
            judged[i] = static_cast<signed char>(Judge(records[i - 1], records, i));
    });
    size_t kept = 0;
    records[kept++] = records[first];
    bool previousKept = true;
    for (size_t i = first + 1; i + 1 < count; ++i) {
        const int reason = previousKept ? judged[i] : Judge(records[kept - 1], records, i);
        previousKept = reason == 0;
        if (reason != 0)
            set.NoteRemoved(records[i], reason, static_cast<int>(kept));
        else
            records[kept++] = records[i];
    }
    const PointRecord& lastRecord = records[count - 1];
    if (StepSpeed(records[kept - 1], lastRecord) >= 1000)
        set.NoteRemoved(lastRecord, FilterReason::HIGH_SPEED, static_cast<int>(kept));
    else
        records[kept++] = lastRecord;
    records.resize(kept);
    set.ChangesDone();
}

}  // namespace LocalKinematics
