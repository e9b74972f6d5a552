#include "app/filters/LocalFilterSet.h"

#include <algorithm>
#include <cmath>

#include "app/document/TrackMainI.h"

LocalFilterSet::LocalFilterSet(const TrackMainI& track)
{
    std::vector<int> valid;
    track.GetNav().GetValidList(valid);
    records.reserve(valid.size());
    TrackPoint point;
    for (int index : valid) {
        if (!track.GetPoint(index, point))
            continue;
        PointRecord record;
        record.position = GeoVector(point.position.x, point.position.y);
        record.time = point.time;
        record.index = index;
        records.push_back(record);
    }
}

void LocalFilterSet::NoteRemoved(const PointRecord& record, int reasonValue)
{
    removed.emplace_back(record.index, reasonValue);
    if (record.index >= 0)
        m_removedTrackPoints = true;
}

int LocalFilterSet::GapParts(double seconds, double km, double interval)
{
    if (!(interval > 0 && seconds > interval && km >= 0.01 && seconds <= 60))
        return 0;
    if (interval > 10)
        return 2;
    return std::min(static_cast<int>(seconds / interval + 1), km > 0.1 ? 6 : 3);
}

void LocalFilterSet::FillGaps(double interval)
{
    const int count = Size();
    if (count < 2)
        return;
    std::vector<PointRecord> filled;
    // Room for a few added records per gap without moving them all on the way.
    filled.reserve(records.size() * 2);
    for (int i = 0; i < count; ++i) {
        filled.push_back(records[i]);
        if (i < 1 || i + 2 >= count)
            continue;
        const PointRecord& b = records[i];
        const PointRecord& c = records[i + 1];
        const double seconds = LocalGeometry::Seconds(b, c);
        const int parts = GapParts(seconds, LocalGeometry::FlatDistance(b, c), interval);
        if (parts < 2)
            continue;
        const PredictionModel model(records[i - 1], b, c, records[i + 2], mode);
        for (int k = 1; k < parts; ++k) {
            PointRecord added;
            added.time = b.time + TimeSpan::FromSeconds(k * seconds / parts);
            added.position = model.PositionAt(added.time);
            // A model built over equal times predicts nothing usable.
            if (std::isfinite(added.position.x) && std::isfinite(added.position.y))
                filled.push_back(added);
        }
    }
    records.swap(filled);
}

void LocalFilterSet::RemoveAddedRecords()
{
    if (Size() < 4)
        return;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const PointRecord& record) { return record.index < 0; }),
                  records.end());
}
