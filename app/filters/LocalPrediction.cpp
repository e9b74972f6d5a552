// The geometry, shapes and predictions of LocalFilterSet.h.
#include <cmath>

#include "app/filters/LocalFilterSet.h"
#include "external/math/TMath.h"

namespace {

using Math = TMath<double>;

// A degree of latitude is taken as 40000 km / 360. Longitudes need the cosine of the latitude on
// top.
constexpr double KM_PER_DEGREE = 111.11111111111111;
constexpr double METRES_PER_DEGREE = 111111.11111111111;

// A leg without time makes velocities infinite or NaN, and these spread into the predicted
// position. Testing that position once, before scoring, catches them all.
bool IsFinite(const GeoVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Divides by a time that may be 0: then the value is multiplied by infinity instead, so a
// zero difference gives NaN rather than a division the compiler may treat as an error.
double PerSecond(double value, double seconds)
{
    return seconds != 0 ? value / seconds : value * Math::POS_INFINITY;
}

}  // namespace

namespace LocalGeometry {

// Treats the ground between the points as flat, with longitudes shrunk by the cosine of the mean
// latitude. At 60 degrees, 0.01 degrees of longitude gives 111.11 * 0.01 * 0.5, about 0.56 km.
double FlatDistance(const GeoVector& p, const GeoVector& q)
{
    const double meanLatitude = (p.y + q.y) / 2 * Math::DEG_TO_RAD;
    const double east = std::cos(meanLatitude) * (q.x - p.x);
    const double north = q.y - p.y;
    return KM_PER_DEGREE * std::sqrt(east * east + north * north);
}

double FlatDistance(const PointRecord& p, const PointRecord& q)
{
    return FlatDistance(p.position, q.position);
}

// Signed: negative when `to` is the earlier record.
double Seconds(const PointRecord& from, const PointRecord& to)
{
    return to.time.GetAbsSeconds() - from.time.GetAbsSeconds();
}

// In km/h: 0.1 km in 4 s gives 90. Without time between the records the result is infinite, or NaN
// when they also share a position, so callers either test the time first or must cope with both.
double LegSpeed(const PointRecord& from, const PointRecord& to)
{
    return PerSecond(FlatDistance(from, to), Seconds(from, to) / 3600);
}

// Degrees per second, with longitude left unscaled, so that a velocity times seconds can be added
// straight to a position. Use MetricVelocity where lengths and angles matter.
GeoVector Velocity(const PointRecord& from, const PointRecord& to)
{
    const double seconds = Seconds(from, to);
    const GeoVector delta = to.position - from.position;
    return GeoVector(PerSecond(delta.x, seconds), PerSecond(delta.y, seconds));
}

GeoVector MetricVelocity(const PointRecord& from, const PointRecord& to)
{
    const double seconds = Seconds(from, to);
    const GeoVector delta = to.position - from.position;
    const double east = delta.x * std::cos(from.position.y * Math::DEG_TO_RAD) * METRES_PER_DEGREE;
    return GeoVector(PerSecond(east, seconds), PerSecond(delta.y * METRES_PER_DEGREE, seconds));
}

}  // namespace LocalGeometry

namespace WindowShapes {

// Offsets from the scored record T: a and b count back, c and d forward. The local scoring relies
// on none exceeding 5, for its eleven vote slots and its margins of 5 and 10 records. RecordPairs
// must also reach from A to C and from B to D, 8 steps for the last shape.
const WindowShape LOCAL[8] = {{2, 1, 1, 2}, {3, 1, 1, 3}, {4, 2, 2, 4}, {3, 2, 1, 4},
                              {4, 1, 2, 3}, {5, 2, 1, 2}, {2, 1, 2, 5}, {5, 3, 3, 5}};
// Applied at the record before the one under judgement, and shaped to skip that one: {2, 1, 2, 3}
// at i - 1 uses i - 3, i - 2, i + 1 and i + 2. VERY_LOCAL_AFTER does the same from i + 1. A
// neighbour that fits well without i thus points to i as the odd one.
const WindowShape VERY_LOCAL_BEFORE[3] = {{2, 1, 2, 3}, {3, 1, 2, 4}, {3, 2, 3, 4}};
// Order counts in the three groups: their scores are weighted 4, 2 and 1.
const WindowShape VERY_LOCAL_AT[3] = {{2, 1, 1, 2}, {3, 1, 1, 3}, {3, 2, 2, 3}};
const WindowShape VERY_LOCAL_AFTER[3] = {{3, 2, 1, 2}, {4, 2, 1, 3}, {4, 3, 2, 3}};

}  // namespace WindowShapes

using namespace LocalGeometry;

PredictionModel::PredictionModel(const PointRecord& a, const PointRecord& b, const PointRecord& c,
                                 const PointRecord& d, int kind)
    : m_a(a), m_b(b), m_c(c), m_d(d), m_kind(kind)
{
    if (kind != PREDICT_BEZIER) {
        m_start = b.time.GetAbsSeconds();
        m_end = c.time.GetAbsSeconds();
        return;
    }
    // The order ac, ab, bd, cd is that of ModelVelocities; the scoring with RecordPairs fills it
    // the same way.
    SetControlPoints({Velocity(a, c), Velocity(a, b), Velocity(b, d), Velocity(c, d)});
}

PredictionModel::PredictionModel(const PointRecord& a, const PointRecord& b, const PointRecord& c,
                                 const PointRecord& d, const ModelVelocities& velocities)
    : m_a(a), m_b(b), m_c(c), m_d(d), m_kind(PREDICT_BEZIER)
{
    SetControlPoints(velocities);
}

// The curve runs from the middle of A-B to the middle of C-D, in place and in time. Records at 0,
// 1, 3 and 4 s moving one unit per second get the controls 0.5, 2.5, 1.5 and 3.5; T at 2 s has s =
// 0.5 and lands on (0.5 + 7.5 + 4.5 + 3.5) / 8 = 2.
void PredictionModel::SetControlPoints(const ModelVelocities& velocities)
{
    const PointRecord& a = m_a;
    const PointRecord& b = m_b;
    const PointRecord& c = m_c;
    const PointRecord& d = m_d;
    const double alpha = Seconds(a, b);
    const double eta = Seconds(b, c) / 2;
    const double gamma = Seconds(c, d);
    m_start = a.time.GetAbsSeconds() + alpha / 2;
    m_end = c.time.GetAbsSeconds() + gamma / 2;
    m_control[0] = (a.position + b.position) * 0.5;
    m_control[1] = b.position + velocities.ac * ((alpha + eta) / 2) + velocities.ab * (eta / 2);
    m_control[2] = c.position - velocities.bd * ((eta + gamma) / 2) - velocities.cd * (eta / 2);
    m_control[3] = (c.position + d.position) * 0.5;
}

GeoVector PredictionModel::PositionAt(const Time& time) const
{
    // With times in order, s stays within 0 to 1. If start and end coincide it is not finite, nor
    // is the position then, and the scoring answers -1.
    const double s = (time.GetAbsSeconds() - m_start) / (m_end - m_start);
    return m_kind == PREDICT_BEZIER ? BezierAt(s) : VelocityCurveAt(s);
}

GeoVector PredictionModel::BezierAt(double s) const
{
    const double r = 1 - s;
    return m_control[0] * (r * r * r) + m_control[1] * (3 * s * r * r) +
           m_control[2] * (3 * s * s * r) + m_control[3] * (s * s * s);
}

// The straight way from B to C, paced by the speeds around it, bent sideways as far as the
// velocities at B and C pull a curve through them.
GeoVector PredictionModel::VelocityCurveAt(double s) const
{
    const GeoVector& b = m_b.position;
    const GeoVector& c = m_c.position;
    double m = Seconds(m_b, m_c);
    double f = s;
    const double speedAB = LegSpeed(m_a, m_b);
    const double speedCD = LegSpeed(m_c, m_d);
    if (speedAB > 0.01 || speedCD > 0.01) {
        // The seconds B-C would take at both outer speeds added. The cap keeps a long pause
        // between B and C from carrying the curve far out: 0.1 km between legs of 60 km/h allows 3
        // s, however long the gap.
        const double bound = 3600 * FlatDistance(m_b, m_c) / (speedAB + speedCD);
        if (bound < m)
            m = bound;
        const double speedBC = LegSpeed(m_b, m_c);
        const double u = (speedAB + speedBC) / 2;
        const double w = (speedBC + speedCD) / 2;
        // Share of the way covered when the speed changes evenly from u to w: 0 at B, 1 at C. With
        // u = 30 and w = 60, half the time covers 0.5 * 75 / 90, about 0.42 of it.
        f = s * ((w - u) * s + 2 * u) / (u + w);
    }
    const GeoVector base = b + (c - b) * f;
    const double r = 1 - s;
    // Goes on from B and back from C with velocities that fade to nothing over the span, then
    // blends the two by nearness, so the curve meets B at s = 0 and C at s = 1.
    const GeoVector curve = (b + Velocity(m_a, m_b) * (m * (s - s * s / 2))) * r +
                            (c - Velocity(m_c, m_d) * (m * (r - r * r / 2))) * s;
    const double cosB = std::cos(b.y * Math::DEG_TO_RAD);
    const GeoVector offset((curve.x - b.x) * cosB, curve.y - b.y);
    // Only the part of the offset across B-C is kept, since the pacing in base already settles the
    // part along it. Longitudes are scaled by cosB for the right angle to hold, and scaled back in
    // the result.
    const GeoVector normal(-(c.y - b.y), (c.x - b.x) * cosB);
    GeoVector side;
    // When B and C coincide there is no direction to bend across, and the projection would divide
    // by zero.
    if (normal.Length() >= Math::EPSILON)
        side = normal * (offset.Dot(normal) / normal.SquaredLength());
    return GeoVector(base.x + side.x / cosB, base.y + side.y);
}

namespace {

// The score of T against X, with the flat distances B-T and T-C, and B-C when it is asked for;
// T-X goes to offKm.
template <class DistanceBC>
int ScoreOf(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x,
            double bt, double tc, DistanceBC bc, double& offKm)
{
    // Set before any return, so that a failed prediction can't pass for one within the noise.
    offKm = Math::POS_INFINITY;
    if (!IsFinite(x))
        return -1;
    const double bx = FlatDistance(x, b.position);
    const double cx = FlatDistance(x, c.position);
    const double tx = FlatDistance(t.position, x);
    offKm = tx;
    // Stands when B, C and X practically coincide and no ratio can be formed.
    double score = 500;
    if (bx + cx >= 1e-9) {
        // The way through T, plus half its distance from X, against the way through X. With T 60 m
        // and X 50 m from both B and C, and T 33 m from X, n is 1.365 and the score 182. A detour
        // costs 500 per unit of n, a shortcut only -100 * ln(n), 69 at n = 0.5.
        const double n = (tx / 2 + bt + tc) / (bx + cx);
        if (n >= 3)
            score = 1000;
        else if (n >= 1)
            score = std::min((n - 1) * 500, 1000.0);
        else
            score = std::min(-100 * std::log(n), 1000.0);
    }
    // NaN fails both comparisons above and passes through std::min because it is the first
    // argument, so it arrives here.
    if (!std::isfinite(score))
        return -1;
    // B-C is needed only for scores above 150, hence its passing as a function.
    if (score > 150 && 1.1 * (bt + tc) < bc())
        score = 150;
    return static_cast<int>(score);
}

}  // namespace

namespace LocalPrediction {

int Score(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x,
          double& offKm)
{
    return ScoreOf(
        b, t, c, x, FlatDistance(b, t), FlatDistance(t, c), [&] { return FlatDistance(b, c); },
        offKm);
}

int Score(const PointRecord& b, const PointRecord& t, const PointRecord& c, const GeoVector& x)
{
    double offKm;
    return Score(b, t, c, x, offKm);
}

namespace {

bool Fits(const std::vector<PointRecord>& records, int i, const WindowShape& shape)
{
    // Testing a and d is enough, as b and c never reach further out in the shape tables.
    return i - shape.a >= 0 && i + shape.d < static_cast<int>(records.size());
}

}  // namespace

int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind,
            double& offKm)
{
    offKm = Math::POS_INFINITY;
    if (!Fits(records, i, shape))
        return -1;
    const PointRecord& b = records[i - shape.b];
    const PointRecord& c = records[i + shape.c];
    const PredictionModel model(records[i - shape.a], b, c, records[i + shape.d], kind);
    return Score(b, records[i], c, model.PositionAt(records[i].time), offKm);
}

int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind)
{
    double offKm;
    return ScoreAt(records, i, shape, kind, offKm);
}

// Gives the score of the overload without pairs, but looks up velocities and distances that
// neighbouring records and shapes share. The pairs must cover i - a to i + d. The velocity curve
// takes no ready velocities, so that kind is computed afresh.
int ScoreAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape, int kind,
            const RecordPairs& pairs, double& offKm)
{
    offKm = Math::POS_INFINITY;
    if (kind != PREDICT_BEZIER)
        return ScoreAt(records, i, shape, kind, offKm);
    if (!Fits(records, i, shape))
        return -1;
    const int a = i - shape.a, b = i - shape.b, c = i + shape.c, d = i + shape.d;
    const PredictionModel model(
        records[a], records[b], records[c], records[d],
        {pairs.Velocity(a, c), pairs.Velocity(a, b), pairs.Velocity(b, d), pairs.Velocity(c, d)});
    return ScoreOf(
        records[b], records[i], records[c], model.PositionAt(records[i].time), pairs.Distance(b, i),
        pairs.Distance(i, c), [&] { return pairs.Distance(b, c); }, offKm);
}

// The record at i supplies the time and index, and the score tells how far that record is from its
// own prediction. A shape that does not fit gives back a default record.
PointRecord PredictAt(const std::vector<PointRecord>& records, int i, const WindowShape& shape,
                      int kind)
{
    PointRecord predicted;
    if (!Fits(records, i, shape))
        return predicted;
    const PointRecord& b = records[i - shape.b];
    const PointRecord& c = records[i + shape.c];
    const PredictionModel model(records[i - shape.a], b, c, records[i + shape.d], kind);
    predicted.position = model.PositionAt(records[i].time);
    predicted.time = records[i].time;
    predicted.index = records[i].index;
    predicted.score = Score(b, records[i], c, predicted.position);
    return predicted;
}

}  // namespace LocalPrediction

// Both bounds are inclusive, and an empty range gives empty tables. Each starting record owns a
// row of fixed width, with step 1 in column 0; steps that would pass `last` are left unfilled and
// must not be asked for.
RecordPairs::RecordPairs(const std::vector<PointRecord>& records, int first, int last)
    : m_first(first),
      m_velocities(static_cast<size_t>(std::max(0, last - first + 1)) * MAX_VELOCITY_STEP),
      m_distances(static_cast<size_t>(std::max(0, last - first + 1)) * MAX_DISTANCE_STEP)
{
    for (int from = first; from <= last; ++from) {
        const int row = from - first;
        for (int step = 1; step <= MAX_VELOCITY_STEP && from + step <= last; ++step)
            m_velocities[row * MAX_VELOCITY_STEP + step - 1] =
                LocalGeometry::Velocity(records[from], records[from + step]);
        for (int step = 1; step <= MAX_DISTANCE_STEP && from + step <= last; ++step)
            m_distances[row * MAX_DISTANCE_STEP + step - 1] =
                LocalGeometry::FlatDistance(records[from], records[from + step]);
    }
}
