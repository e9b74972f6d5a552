#pragma once

#include "app/filters/LocalFilterSet.h"

// The plausibility checks of the local-inconsistency filter: records too close to the one
// kept before them, and records reached with impossible speed or acceleration.
namespace LocalKinematics {

// The motion at R between P and N. A step without time (fixes in one whole second) gives no
// speed, and no acceleration to the records at its ends.
struct Motion
{
    double speed = 0;        // km/h from P to R
    double forward = 0;      // m/s² along the velocity from P to R (negative: braking)
    double radial = 0;       // m/s² across it
    double speedChange = 0;  // km/h per second
};

Motion Measure(const PointRecord& p, const PointRecord& r, const PointRecord& n);
// The reason a record with this motion leaves the set (7, 4, 3, 5, 2), or 0.
int Classify(const Motion& motion);

// Reason 15: every record but the first and the last that duplicates the last record kept while
// the receiver stands there: it, the record after it and every record up to five seconds after
// the one kept lie closer than km to that one. A track that moves, however slowly, leaves that
// circle within seconds and keeps its fixes. Needs three records. After a thinning by the same
// or a longer distance only records near a change of the sequence since are looked at again.
void ThinTooClose(LocalFilterSet& set, double km);
// Reason 7 for leading records that start too fast and trailing records that end too fast
// (judged alike, the trailing ones first), each further record judged by the motion from the
// last record kept; the last record left also by its speed alone. A record whose motion fails
// only for the way on to a run of one to three records after it, each out of line itself,
// stays: they leave at their own turn. Needs four records.
void CheckKinematics(LocalFilterSet& set);

}  // namespace LocalKinematics
