/*
 * Rebuilds one track in several ways to show how local prediction and thinning treat it. Make
 * turns the track into a working set and gives the same records to each builder; every builder
 * returns a new vector, so no result influences the next. ToTrackData is a separate step for a
 * caller that wants the records of a result as a track.
 */
#include "app/filters/DiagnosticTracks.h"

#include <algorithm>
#include <cmath>

#include <boost/make_shared.hpp>

#include "app/document/model/TrackMainI.h"

namespace DiagnosticTracks {

namespace {

constexpr WindowShape SHADOW_SHAPE = {2, 1, 1, 2};
constexpr double DETAIL_INTERVAL = 2;
constexpr double RARE_SECONDS = 15;
// In kilometres, like the distances it is compared with: 20 m.
constexpr double RARE_KM = 0.02;

// A prediction counts only with a time and two finite coordinates. A NaN let through would spoil
// the means and break the ordering that the sort in TrimmedMean relies on.
bool Usable(const PointRecord& predicted)
{
    return !predicted.time.IsNull() && std::isfinite(predicted.position.x) &&
           std::isfinite(predicted.position.y);
}

// Needs at least one value, as it divides by their number; ShadowMulti skips empty lists before
// calling it.
double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / values.size();
}

}  // namespace

std::vector<PointRecord> ShadowM(const std::vector<PointRecord>& records)
{
    std::vector<PointRecord> result = records;
    for (int k = 0; k < static_cast<int>(records.size()); ++k) {
        // Predicts from the untouched input, not from result, so positions already replaced do not
        // feed into later predictions.
        const PointRecord predicted =
            LocalPrediction::PredictAt(records, k, SHADOW_SHAPE, PREDICT_VELOCITY);
        // Only the position is replaced. The record keeps its own time, and without a usable
        // prediction its position too, so the result has as many records as the input.
        if (Usable(predicted))
            result[k].position = predicted.position;
    }
    return result;
}

double TrimmedMean(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const int count = static_cast<int>(values.size());
    const int trim = count >= 6 ? 2 : 1;
    // With two values or fewer nothing would be left after trimming and the division at the end
    // would be 0 by 0.
    const int kept = count - 2 * trim;
    int weight = 1, weights = 0;
    double sum = 0;
    for (int p = trim; p < count - trim; ++p) {
        sum += weight * values[p];
        weights += weight;
        // The weight doubles before the middle and halves after it, with p counted from the start
        // of the whole sorted list. For 1, 2, 3, 4, 100 the kept values 2, 3, 4 get weights 1, 2,
        // 1, giving 12 / 4 = 3. With six values the integer division takes the weight from 1 to 0
        // after the first kept value.
        if (2 * p < kept)
            weight *= 2;
        else if (2 * p > kept)
            weight /= 2;
    }
    return sum / weights;
}

std::vector<PointRecord> ShadowMulti(const std::vector<PointRecord>& records)
{
    std::vector<PointRecord> result;
    std::vector<double> xs, ys;
    for (int k = 0; k < static_cast<int>(records.size()); ++k) {
        xs.clear();
        ys.clear();
        for (const WindowShape& shape : WindowShapes::LOCAL) {
            const PointRecord predicted =
                LocalPrediction::PredictAt(records, k, shape, PREDICT_VELOCITY);
            if (Usable(predicted)) {
                xs.push_back(predicted.position.x);
                ys.push_back(predicted.position.y);
            }
        }
        // A record that no shape can predict is left out, so this result can be shorter than the
        // input, unlike that of ShadowM.
        if (xs.empty())
            continue;
        PointRecord point = records[k];
        // Fewer than four values are too few to trim, so they get the plain mean. Both axes hold
        // equally many values, as they are filled in pairs, but each is sorted on its own, so the
        // point need not match any single prediction.
        const bool few = xs.size() < 4;
        point.position =
            GeoVector(few ? Mean(xs) : TrimmedMean(xs), few ? Mean(ys) : TrimmedMean(ys));
        result.push_back(point);
    }
    return result;
}

std::vector<PointRecord> Detailed(const std::vector<PointRecord>& records)
{
    LocalFilterSet set;
    set.mode = LocalFilterSet::VELOCITY;
    set.records = records;
    // Works on the set itself, so the mode and the records have to be in place before.
    set.FillGaps(DETAIL_INTERVAL);
    return set.records;
}

std::vector<PointRecord> Rare(const std::vector<PointRecord>& records)
{
    // Also covers the empty list, for which front() below would be undefined.
    if (records.size() < 3)
        return records;
    std::vector<PointRecord> result{records.front()};
    size_t anchor = 0, farthest = 0;
    double farthestKm = 0;
    for (size_t k = 1; k < records.size(); ++k) {
        // The straight distance from the last kept record, not the length of the path walked
        // since.
        const double km = LocalGeometry::FlatDistance(records[anchor], records[k]);
        if (km > farthestKm) {
            farthestKm = km;
            farthest = k;
        }
        // The current record has to meet both limits, but the farthest one is kept. If the track
        // is 30 m away after 10 s and back at 22 m after 16 s, the record at 30 m is added. The
        // walk then goes on from k without returning to the records between.
        if (LocalGeometry::Seconds(records[anchor], records[k]) >= RARE_SECONDS && km >= RARE_KM) {
            result.push_back(records[farthest]);
            anchor = farthest;
            farthestKm = 0;
            farthest = anchor;
        }
    }
    // The last record closes the track, unless the loop has just added it.
    if (anchor != records.size() - 1)
        result.push_back(records.back());
    return result;
}

std::vector<Result> Make(const TrackMainI& track)
{
    std::vector<Result> results;
    if (track.GetPointCount() < 2)
        return results;
    const LocalFilterSet set(track);
    results.push_back({L"Shadow_M", ShadowM(set.records)});
    results.push_back({L"Shadow_M_multi", ShadowMulti(set.records)});
    results.push_back({L"Detailed", Detailed(set.records)});
    results.push_back({L"Rare", Rare(set.records)});
    return results;
}

boost::shared_ptr<TrackData> ToTrackData(const std::vector<PointRecord>& records)
{
    auto data = boost::make_shared<TrackData>();
    data->points.reserve(records.size());
    for (const PointRecord& record : records) {
        data->points.emplace_back(TVector3<double>(record.position.x, record.position.y, 0),
                                  record.time);
        data->points.back().ClearElevation();  // a prediction has none
    }
    return data;
}

}  // namespace DiagnosticTracks
