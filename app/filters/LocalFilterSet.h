#pragma once

#include <utility>
#include <vector>

#include "app/filters/ReceiverNoise.h"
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
    // What the local filter must look at again once a record's neighbours changed.
    enum Stale : unsigned char
    {
        STALE_LOCAL = 1,
        STALE_VERY_LOCAL = 2,
        STALE_THIN = 4,
        STALE_ALL = 7
    };

    // The receiver's noise at the record (ReceiverNoise), km.
    double NoiseKm() const { return noiseDm / 10000.0; }

    GeoVector position;
    Time time;
    int score = 0;
    int index = -1;  // in the track; -1 for a record added by gap filling
    // The local filter's last local and very-local scores, kept between passes.
    short localScore = 0;
    short veryLocalScore = 0;
    unsigned char stale = STALE_ALL;
    unsigned short noiseDm = static_cast<unsigned short>(ReceiverNoise::METRES * 10);  // dm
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

// What a Bezier model takes from its records' velocities: A to C, A to B, B to D, C to D.
struct ModelVelocities
{
    GeoVector ac, ab, bd, cd;
};

// The curve through B and C that the four records A, B, C, D (in time order) suggest.
class PredictionModel
{
public:
    PredictionModel(const PointRecord& a, const PointRecord& b, const PointRecord& c,
                    const PointRecord& d, int kind);
    // A Bezier model with the velocities of its records measured before.
    PredictionModel(const PointRecord& a, const PointRecord& b, const PointRecord& c,
                    const PointRecord& d, const ModelVelocities& velocities);

    GeoVector PositionAt(const Time& time) const;

private:
    void SetControlPoints(const ModelVelocities& velocities);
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

// The velocities and flat distances between the records of one stretch of a set that lie a
// few records apart, each measured once for all the predictions that share it: what they give
// is what LocalGeometry gives, to the last bit.
class RecordPairs
{
public:
    static constexpr int MAX_VELOCITY_STEP = 8;
    static constexpr int MAX_DISTANCE_STEP = 6;

    // The pairs within records first..last.
    RecordPairs(const std::vector<PointRecord>& records, int first, int last);

    const GeoVector& Velocity(int from, int to) const
    {
        return m_velocities[(from - m_first) * MAX_VELOCITY_STEP + to - from - 1];
    }
    double Distance(int from, int to) const
    {
        return m_distances[(from - m_first) * MAX_DISTANCE_STEP + to - from - 1];
    }

private:
    int m_first;
    std::vector<GeoVector> m_velocities;
    std::vector<double> m_distances;
};

namespace LocalPrediction {

// How far T departs from its prediction X between B and C: 0 on the spot, up to 1000; 500
// when X coincides with B and C, at most 150 when T lies well off the way from B to C. -1
// when any of it is not finite.
int Score(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x);
// The same, with how far T lies from X (km; infinite when X is not finite).
int Score(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x,
          double& offKm);
// The score of the record at i with the shape; -1 when the shape does not fit at i.
int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind);
// The same, with how far the record lies from its prediction (km; infinite when there is none).
int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind,
            double& offKm);
// The same with the pairs of a stretch that holds the shape's records measured before.
int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind,
            const RecordPairs& pairs, double& offKm);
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

    // Notes a record leaving the set (index -1 collects the added ones); position is where
    // it leaves a gap in the sequence being built (see NoteChange).
    void NoteRemoved(const PointRecord& record, int reasonValue, int position);
    // Notes that records left or came just before the record at position (Size() for the end)
    // of the sequence being built. ChangesDone, once that sequence stands, marks the records
    // near each such place stale: a record's scores depend on the ten records on either side
    // of it only, so the others keep theirs from one pass to the next.
    void NoteChange(int position) { m_changes.push_back(position); }
    void ChangesDone();
    // Whether a point of the track (not only added records) was removed.
    bool RemovedTrackPoints() const { return m_removedTrackPoints; }

    // Inserts predicted records (index -1) into the gaps between consecutive records B and C
    // that have a record A before and D after: gaps longer than interval and at most 60 s,
    // and at least 10 m long. Walks the set as it was before the call. Records that the last
    // RemoveAddedRecords took out and that it makes again just so go back as they were, with
    // their scores: the sequence changes only where it differs from before that removal.
    void FillGaps(double interval);
    // The number of parts a gap is cut into; 0 when it is not filled.
    static int GapParts(double seconds, double km, double interval);
    // Drops every added record (only with at least four records), keeping them for the next
    // FillGaps; until then the scorings take every record as changed.
    void RemoveAddedRecords();
    bool HasRemovedAdded() const { return !m_aside.empty(); }

    int mode = VELOCITY;
    std::vector<PointRecord> records;
    // Point index and reason value of every record that left the set.
    std::vector<std::pair<int, int>> removed;
    int reasonCode = 91;

    // What the passes of the local filter keep between them (LocalScoring, LocalKinematics).
    struct PassState
    {
        // The prediction mode of the kept local and very-local scores; 0 for none.
        int localMode = 0;
        int veryLocalMode = 0;
        // The positions scored by the last scoring, valid until the sequence changes, and the
        // limit of the last prune after each kind of scoring (91, 92).
        std::vector<int> rescored;
        bool rescoredValid = false;
        int localPruneLimit = 0;
        int veryLocalPruneLimit = 0;
        // The distance of the last thinning, km; 0 before the first.
        double thinnedKm = 0;
        // False: every pass looks at every record again, as a check of what is kept.
        bool incremental = true;
    };
    PassState passes;

private:
    // Added records that stood together between the real records of these track indexes
    // (-1: none).
    struct AddedRun
    {
        int before = -1;
        int after = -1;
        std::vector<PointRecord> records;
    };
    // What goes after records[i]; changed when that is not what stood there before the last
    // RemoveAddedRecords.
    struct GapFill
    {
        int i;
        std::vector<PointRecord> records;
        bool changed;
    };

    // The records to add between b and c, with a before b and d after c.
    std::vector<PointRecord> GapRecords(const PointRecord& a, const PointRecord& b,
                                        const PointRecord& c, const PointRecord& d,
                                        double interval) const;
    GapFill FillFor(int i, double interval, std::vector<AddedRun>::const_iterator& aside);
    // Puts the fills into the sequence in place, noting the changed ones.
    void Insert(const std::vector<GapFill>& fills);

    bool m_removedTrackPoints = false;
    std::vector<int> m_changes;
    std::vector<AddedRun> m_aside;
};
