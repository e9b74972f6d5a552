#pragma once

#include <utility>
#include <vector>

#include "core/Time.h"
#include "external/math/TVector2.h"

class TrackMainI;

// What the local-inconsistency filter and the stop scoring share: point records, the window
// shapes, the four-point prediction of a point from two neighbours on each side, its score,
// and the working set with its gap filling. Distances are km on a flat Earth, times seconds,
// positions degrees (x longitude, y latitude).
//
// Nothing here guards against two records at one time: leg speeds and velocities then come
// out infinite or NaN, as the arithmetic gives them. A prediction or score that is not finite
// counts as a shape that does not fit.

typedef TVector2<double> GeoVector;

// One point of the working set.
struct PointRecord
{
    GeoVector position;
    Time time;
    int score = 0;
    int index = -1;  // in the track; -1 for a record added by gap filling
};

namespace LocalGeometry {

// 111.111 km per degree, the east extent shrunk by the cosine of the mean latitude.
double FlatDistance(const GeoVector& p, const GeoVector& q);
double FlatDistance(const PointRecord& p, const PointRecord& q);
double Seconds(const PointRecord& from, const PointRecord& to);
// km/h over the flat distance; infinite (NaN for one position) when the times are equal.
double LegSpeed(const PointRecord& from, const PointRecord& to);
// Degrees per second, per component, without the cosine.
GeoVector Velocity(const PointRecord& from, const PointRecord& to);
// m/s, east and north.
GeoVector MetricVelocity(const PointRecord& from, const PointRecord& to);

}  // namespace LocalGeometry

// The point at i is predicted from the records at i - a, i - b (A, B) and i + c, i + d (C, D).
struct WindowShape
{
    int a, b, c, d;
};

namespace WindowShapes {

extern const WindowShape LOCAL[8];
// The very-local groups: the neighbour before i, i itself and the neighbour after i; the
// neighbours' shapes skip i.
extern const WindowShape VERY_LOCAL_BEFORE[3];
extern const WindowShape VERY_LOCAL_AT[3];
extern const WindowShape VERY_LOCAL_AFTER[3];

}  // namespace WindowShapes

enum PredictionKind
{
    PREDICT_BEZIER = 1,
    PREDICT_VELOCITY = 2
};

// The curve through B and C that the four records A, B, C, D (in time order) suggest.
class PredictionModel
{
public:
    PredictionModel(const PointRecord& a, const PointRecord& b, const PointRecord& c,
                    const PointRecord& d, int kind);

    GeoVector PositionAt(const Time& time) const;

private:
    GeoVector BezierAt(double s) const;
    GeoVector VelocityCurveAt(double s) const;

    const PointRecord& m_a;
    const PointRecord& m_b;
    const PointRecord& m_c;
    const PointRecord& m_d;
    int m_kind;
    double m_start;
    double m_end;
    GeoVector m_control[4];
};

namespace LocalPrediction {

// How far T departs from its prediction X between B and C: 0 on the spot, up to 1000; 500
// when X coincides with B and C, at most 150 when T lies well off the way from B to C. -1
// when any of it is not finite.
int Score(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x);
// The score of the record at i with the shape; -1 when the shape does not fit at i.
int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind);
// The record at i as the shape predicts it, with i's time, index and the score; a record with
// a null time, score 0 and index -1 when the shape does not fit.
PointRecord PredictAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape,
                      int kind);

}  // namespace LocalPrediction

// The records of one run of the filter, the points it removed and how it predicts.
class LocalFilterSet
{
public:
    enum Mode
    {
        BEZIER = PREDICT_BEZIER,
        VELOCITY = PREDICT_VELOCITY
    };

    LocalFilterSet() = default;
    // Every valid point of the track, in index order, with score 0.
    explicit LocalFilterSet(const TrackMainI& track);

    int Size() const { return static_cast<int>(records.size()); }

    // Notes a record leaving the set (index -1 collects the added ones).
    void NoteRemoved(const PointRecord& record, int reasonValue);
    // Whether a point of the track (not only added records) was removed.
    bool RemovedTrackPoints() const { return m_removedTrackPoints; }

    // Inserts predicted records (index -1) into the gaps between consecutive records B and C
    // that have a record A before and D after: gaps longer than interval and at most 60 s,
    // and at least 10 m long. Walks the set as it was before the call.
    void FillGaps(double interval);
    // The number of parts a gap is cut into; 0 when it is not filled.
    static int GapParts(double seconds, double km, double interval);
    // Drops every added record (only with at least four records).
    void RemoveAddedRecords();

    int mode = VELOCITY;
    std::vector<PointRecord> records;
    // Point index and reason value of every record that left the set.
    std::vector<std::pair<int, int>> removed;
    int reasonCode = 91;

private:
    bool m_removedTrackPoints = false;
};
