/*
 * Turns the document's tracks into JSON, one record per file and one for the current point. A
 * file's points are read in a single pass that feeds each of them to the digest and keeps the
 * first and the last in full; the short forms of those two are then read again by index. A file
 * without attributes or track still gets its record, with an empty path or zero counts.
 */
#include "app/shell/uicheck/UiCheckFileReport.h"

#include <cmath>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "trackbase/TrackDigest.h"
#include "trackbase/TrackPoint.h"

namespace {

// Where and when: longitude, latitude and the time in seconds (0 for none).
QJsonObject DescribePoint(const TrackI& track, int index)
{
    TrackPoint point;
    track.GetPoint(index, point);
    QJsonObject entry;
    entry["x"] = point.position.x;
    entry["y"] = point.position.y;
    entry["time"] = point.time.GetAbsSeconds();
    return entry;
}

// 1970-01-01 00:00:00 in the seconds of Time's own epoch, 1899-12-30.
const double kUnixEpochSeconds = 25569.0 * 86400;

// The whole point: position with elevation (null for a point without one), the time as the
// digest counts it (milliseconds since 1970 UTC, null for a point without time) and whether it
// is valid.
QJsonObject DescribeFullPoint(const TrackPoint& point)
{
    QJsonObject entry;
    entry["x"] = point.position.x;
    entry["y"] = point.position.y;
    entry["z"] = point.HasElevation() ? QJsonValue(point.position.z) : QJsonValue();
    // A time 25569.5 days after Time's epoch lies 43200 s past the Unix epoch and is written as
    // 43200000. Rounding removes the fraction the subtraction of two large doubles can leave.
    entry["time"] = point.time.IsNull()
                        ? QJsonValue()
                        : QJsonValue(static_cast<double>(std::llround(
                              (point.time.GetAbsSeconds() - kUnixEpochSeconds) * 1000.0)));
    entry["valid"] = point.IsValid();
    return entry;
}

void AddPoints(const TrackI& track, QJsonObject& file)
{
    const int count = track.GetPointCount();
    TrackDigest digest;
    TrackPoint point;
    for (int i = 0; i < count; ++i) {
        track.GetPoint(i, point);
        digest.Add(point);
        // In a track of one point both tests hold at index 0, so "first" and "last" are equal.
        if (i == 0)
            file["first"] = DescribeFullPoint(point);
        if (i == count - 1)
            file["last"] = DescribeFullPoint(point);
    }
    // Written for an empty track too, whereas the four point entries need at least one point.
    file["digest"] = QString::fromStdString(digest.Hex());
    if (count > 0) {
        file["firstPoint"] = DescribePoint(track, 0);
        file["lastPoint"] = DescribePoint(track, count - 1);
    }
}

}  // namespace

QJsonObject DescribeFile(TrackTreeHolder& holder, int id)
{
    QJsonObject file;
    const auto attr = holder.GetFileAttr(id);
    file["path"] = attr ? QString::fromStdWString(attr->path) : QString();
    file["modified"] = attr ? attr->modified : 0;
    file["name"] = QString::fromStdWString(holder.GetReader()->GetNode(id).name);
    const auto track = holder.GetTrack(id);
    file["points"] = track ? track->GetPointCount() : 0;
    file["valid"] = track ? track->GetNav().GetValidCount() : 0;
    if (track)
        AddPoints(*track, file);
    return file;
}

QJsonObject DescribeCurrentPoint(TrackTreeHolder& holder)
{
    const std::pair<int, int> current =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    QJsonObject entry;
    entry["track"] = current.first;
    entry["index"] = current.second;
    const auto track = holder.GetTrack(current.first);
    entry["trackPoints"] = track ? track->GetPointCount() : 0;
    // The track and index are recorded as the state holds them; "point" is left out when the track
    // is not found or the index lies outside it.
    if (track && current.second >= 0 && current.second < track->GetPointCount())
        entry["point"] = DescribePoint(*track, current.second);
    return entry;
}
