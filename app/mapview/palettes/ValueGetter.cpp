/*
 * Reduces a run of track points to the one number a palette colours it by. Both public entries
 * check the indices first, then hand the run to ValueOfRun, which picks the calculation by
 * parameter code. A vector and an IndexRange offer the same indexing, size, front and back, so
 * each calculation is written once as a template for both. Param hides where a calculated record
 * comes from. Only Speed and GpsSpeed look at the aggregate code; the other parameters give the
 * same value whatever it is. Nothing here changes the object, the track or the calculated data.
 */
#include "app/mapview/palettes/ValueGetter.h"

#include <algorithm>
#include <limits>

#include "app/mapview/palettes/PaletteI.h"
#include "trackbase/TrackPointMethods.h"

namespace {

constexpr double MIN_SPAN = 1e-6;
constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();

// Points with equal or reversed times give a zero or negative span; both become MIN_SPAN, so a
// quotient never divides by zero or takes its sign from the clock.
double Divisor(double span)
{
    return span < MIN_SPAN ? MIN_SPAN : span;
}

}  // namespace

// Every index from first to last, read as a list.
struct ValueGetter::IndexRange
{
    int first;
    int last;
    // Indexed by position in the run, not by track index: params[0] is the record of point first.
    const CalcTrackParams* params;  // the run's records side by side, or null

    int operator[](std::size_t k) const { return first + static_cast<int>(k); }
    // Both ends count, so 3 to 5 has size 3. Needs last >= first, which ValueOfRange checks before
    // building a range; a reversed pair could wrap to a huge unsigned size.
    std::size_t size() const { return static_cast<std::size_t>(last - first + 1); }
    int front() const { return first; }
    int back() const { return last; }
};

ValueGetter::ValueGetter(const TrackDataI& points, const CalcDataGeneralI& calculated,
                         int parameterCode, int aggregateCode)
    : m_points(points),
      m_calculated(calculated),
      m_parameter(parameterCode),
      m_aggregate(aggregateCode)
{}

template <class Read>
double ValueGetter::Param(const std::vector<int>& indices, std::size_t k, Read read) const
{
    return read(m_calculated.GetParams(indices[k]));
}

template <class Read>
double ValueGetter::Param(const IndexRange& range, std::size_t k, Read read) const
{
    // The block takes the position k, while GetParams takes the track index that range[k] works
    // out; mixing them up would read another point's record.
    return range.params ? read(range.params[k]) : read(m_calculated.GetParams(range[k]));
}

double ValueGetter::Seconds(int from, int to) const
{
    return m_points.GetTrackPoint(to).time.GetAbsSeconds() -
           m_points.GetTrackPoint(from).time.GetAbsSeconds();
}

double ValueGetter::ValueOf(const std::vector<int>& indices) const
{
    const int count = m_points.GetPointCount();
    // One bad index voids the whole run. The empty test also protects the calculations, which call
    // front() and back() without asking.
    if (indices.empty() ||
        std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return 0.0;
    return ValueOfRun(indices);
}

double ValueGetter::ValueOfRange(int first, int last) const
{
    // Together these give 0 <= first <= last < point count, and they come before the block of
    // records is asked for.
    if (first < 0 || last < first || last >= m_points.GetPointCount())
        return 0.0;
    return ValueOfRun(IndexRange{first, last, m_calculated.GetParamsBlock(first, last)});
}

template <class Indices>
double ValueGetter::ValueOfRun(const Indices& indices) const
{
    switch (m_parameter) {
        case PaletteParameter::SPEED:
            return Speed(indices);
        case PaletteParameter::GPS_SPEED:
            return GpsSpeed(indices);
        case PaletteParameter::ELEVATION:
            return Elevation(indices);
        case PaletteParameter::STEEPNESS:
            return Steepness(indices);
        case PaletteParameter::HEART_RATE:
            return MeanButLast(indices,
                               [](const TrackPoint& p) { return double(p.GetHeartRate()); });
        case PaletteParameter::CADENCE:
            return MeanButLast(indices, [](const TrackPoint& p) { return double(p.GetCadence()); });
        case PaletteParameter::TEMPERATURE:
            return MeanButLast(indices,
                               [](const TrackPoint& p) { return double(p.GetTemperature()); });
        case PaletteParameter::HEADING:
            return Heading(indices);
        case PaletteParameter::GPS_HEADING:
            // Taken from the run's last point alone, with no averaging over the others.
            return m_points.GetTrackPoint(indices.back()).GetGpsAzimuth();
        default:
            return 0.0;
    }
}

template <class Indices>
double ValueGetter::Speed(const Indices& indices) const
{
    if (m_aggregate == PaletteAggregate::MIN || m_aggregate == PaletteAggregate::MAX) {
        const bool min = m_aggregate == PaletteAggregate::MIN;
        double value = min ? 1e9 : 0.0;
        // Record k describes the leg that arrives at point k, so position 0 is skipped: its leg
        // lies before the run.
        for (size_t k = 1; k < indices.size(); ++k) {
            const double speed =
                Param(indices, k, [](const CalcTrackParams& p) { return p.speed; });
            value = min ? std::min(value, speed) : std::max(value, speed);
        }
        return value;
    }
    double metres = 0.0;
    for (size_t k = 1; k < indices.size(); ++k)
        metres += Param(indices, k, [](const CalcTrackParams& p) { return p.legLength; });
    // Whole distance over whole time, not a mean of the leg speeds. Legs of 300 m and 200 m in 60
    // s give 0.5 km / (1/60 h) = 30 km/h.
    return metres / 1000 / Divisor(Seconds(indices.front(), indices.back()) / 3600);
}

template <class Indices>
double ValueGetter::GpsSpeed(const Indices& indices) const
{
    if (m_aggregate == PaletteAggregate::MIN || m_aggregate == PaletteAggregate::MAX) {
        const bool min = m_aggregate == PaletteAggregate::MIN;
        double value = min ? 1e9 : 0.0;
        // A GPS speed belongs to its point and is taken to hold until the next one, so the last
        // point, which starts no leg in the run, is left out here and in the average below.
        for (size_t k = 0; k + 1 < indices.size(); ++k) {
            const double speed = m_points.GetTrackPoint(indices[k]).GetGpsSpeed();
            value = min ? std::min(value, speed) : std::max(value, speed);
        }
        return value;
    }
    double weighted = 0.0;
    for (size_t k = 0; k + 1 < indices.size(); ++k) {
        // Weighted by time: 10 held for 60 s and 40 held for 30 s sum to 0.5, and divided by 90 s
        // = 0.025 h that gives 20, where a plain mean would give 25.
        weighted += m_points.GetTrackPoint(indices[k]).GetGpsSpeed() *
                    Seconds(indices[k], indices[k + 1]) / 3600;
    }
    return weighted / Divisor(Seconds(indices.front(), indices.back()) / 3600);
}

template <class Indices>
bool ValueGetter::FindElevations(const Indices& indices, std::size_t& first,
                                 std::size_t& last) const
{
    const auto has = [&](std::size_t k) {
        return m_points.GetTrackPoint(indices[k]).HasElevation();
    };
    for (first = 0; first < indices.size() && !has(first); ++first) {
    }
    if (first == indices.size())
        return false;
    // Needs no lower bound, because the point at first has an elevation and stops the search there
    // at the latest. Without the return above, the unsigned position would wrap below zero.
    for (last = indices.size() - 1; !has(last); --last) {
    }
    return true;
}

// A pair with one elevation counts at that one; a pair with none is left out, of the time too.
template <class Indices>
double ValueGetter::Elevation(const Indices& indices) const
{
    std::size_t first = 0, last = 0;
    // Only the answer matters here, not the two positions. Without this test a run lacking
    // elevations would come out as 0 / MIN_SPAN = 0, a real-looking height.
    if (!FindElevations(indices, first, last))
        return NO_VALUE;
    double weighted = 0.0;
    double seconds = 0.0;
    for (size_t k = 0; k + 1 < indices.size(); ++k) {
        const TrackPoint& a = m_points.GetTrackPoint(indices[k]);
        const TrackPoint& b = m_points.GetTrackPoint(indices[k + 1]);
        if (!a.HasElevation() && !b.HasElevation())
            continue;
        const double mean = !a.HasElevation()   ? b.position.z
                            : !b.HasElevation() ? a.position.z
                                                : (a.position.z + b.position.z) / 2;
        const double span = Seconds(indices[k], indices[k + 1]);
        weighted += mean * span;
        seconds += span;
    }
    // Elevations 100, none and 130 with spans of 10 s and 30 s give (100 * 10 + 130 * 30) / 40 =
    // 122.5.
    return weighted / Divisor(seconds);
}

// From the run's first point with an elevation to its last.
template <class Indices>
double ValueGetter::Steepness(const Indices& indices) const
{
    std::size_t first = 0, last = 0;
    if (!FindElevations(indices, first, last))
        return NO_VALUE;
    double distance = 0.0;
    // Starts one past first so that the legs cover just the stretch the rise is measured over.
    // Points without an elevation in between still add their legs.
    for (size_t k = first + 1; k <= last; ++k)
        distance += Param(indices, k, [](const CalcTrackParams& p) { return p.legLengthSpace; });
    const double rise = m_points.GetTrackPoint(indices[last]).position.z -
                        m_points.GetTrackPoint(indices[first]).position.z;
    // In percent and negative downhill: 5 m up over 100 m gives 5. With a single elevation first
    // equals last, the distance is 0 and the floor of 0.001 turns 0 / 0 into 0.
    return 100 * rise / std::max(distance, 0.001);
}

template <class Indices>
double ValueGetter::Heading(const Indices& indices) const
{
    // The second point's record already holds the heading of the one leg. A longer run goes by its
    // two ends only, whatever turns lie between.
    if (indices.size() == 2)
        return Param(indices, indices.size() - 1,
                     [](const CalcTrackParams& p) { return double(p.heading); });
    return TrackPointMethods::GetHeading(m_points.GetTrackPoint(indices.front()),
                                         m_points.GetTrackPoint(indices.back()));
}

template <class Indices, class Read>
double ValueGetter::MeanButLast(const Indices& indices, Read read) const
{
    // Keeps the divisor below from being 0.
    if (indices.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (size_t k = 0; k + 1 < indices.size(); ++k)
        sum += read(m_points.GetTrackPoint(indices[k]));
    // Each point counts equally, however long it lasted: 120, 130 and 170 give 125, the last being
    // left out.
    return sum / static_cast<double>(indices.size() - 1);
}
