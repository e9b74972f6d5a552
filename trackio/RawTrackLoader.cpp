/*
 * Loads a file of bare fixed-size records, each holding latitude, longitude, elevation and days as
 * little-endian doubles. With no signature to look for, Sniff judges by whether the first two
 * records hold plausible values in time order. Load applies the same Decode and IsValid to each
 * whole record, drops those that fail or hold a no-fix position, and stores the rest as one track.
 */
#include "trackio/RawTrackLoader.h"

#include <algorithm>
#include <cmath>

#include "core/GeoPosition.h"
#include "core/LittleEndian.h"
#include "core/Time.h"
#include "trackbase/TrackData.h"
#include "trackio/SingleTrackStore.h"
#include "trackio/TrackFileReader.h"

namespace {

const double FIRST_DAY = 36526;  // 2000-01-01
const double LAST_DAY = 73051;   // 2100-01-01
// Room reserved ahead at most; a larger file grows the track as it reads, so a huge or
// lying size cannot demand memory up front.
const size_t MAX_RESERVED_POINTS = 1 << 20;

// False for NaN, since both comparisons fail; IsValid therefore has to allow a NaN elevation
// separately.
bool InRange(double value, double low, double high)
{
    return value >= low && value <= high;
}

TrackPoint PointOf(const RawTrackLoader::Record& record)
{
    TrackPoint point(TVector3<double>(record.longitude, record.latitude, record.elevation),
                     Time::TimeDays(record.days));
    // NaN in the file stands for a missing elevation.
    if (std::isnan(record.elevation))
        point.ClearElevation();
    return point;
}

}  // namespace

// The caller must provide at least 32 readable bytes.
RawTrackLoader::Record RawTrackLoader::Decode(const unsigned char* bytes)
{
    Record record;
    record.latitude = LittleEndian::GetDouble(bytes);
    record.longitude = LittleEndian::GetDouble(bytes + 8);
    record.elevation = LittleEndian::GetDouble(bytes + 16);
    record.days = LittleEndian::GetDouble(bytes + 24);
    return record;
}

bool RawTrackLoader::IsValid(const Record& record)
{
    return InRange(record.latitude, -90, 90) && InRange(record.longitude, -180, 180) &&
           (InRange(record.elevation, -1e6, 1e6) || std::isnan(record.elevation)) &&
           InRange(record.days, FIRST_DAY, LAST_DAY);
}

bool RawTrackLoader::Sniff(const char* head, int length) const
{
    // The cast keeps the comparison signed, so a negative length is refused too, before the head
    // is touched.
    if (length < static_cast<int>(2 * RECORD_SIZE))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head);
    const Record first = Decode(bytes);
    const Record second = Decode(bytes + RECORD_SIZE);
    // Equal times are accepted; only a step back in time is refused.
    return IsValid(first) && IsValid(second) && second.days >= first.days;
}

TrackLoaderI::LoadStatus RawTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    TrackFileReader reader;
    const LoadStatus opened = reader.Open(path);
    if (opened != LS_OK)
        return opened;
    auto track = boost::shared_ptr<TrackData>(new TrackData);
    const auto records = static_cast<size_t>(reader.GetSize() / RECORD_SIZE);
    track->points.reserve(std::min(records, MAX_RESERVED_POINTS));
    unsigned char bytes[RECORD_SIZE];
    // Stops ahead of a partial last record, so a failed ReadRecord inside the loop is a read error
    // and not the end of the file.
    while (reader.GetSize() - reader.GetPosition() >= static_cast<long long>(RECORD_SIZE)) {
        if (!reader.ReadRecord(bytes, RECORD_SIZE))
            return LS_READ_ERROR;
        const Record record = Decode(bytes);
        // A bad record is skipped without ending the load.
        if (IsValid(record) && !IsNoFixPosition(record.latitude, record.longitude))
            track->points.push_back(PointOf(record));
        reader.ReportProgress(*progress);
    }
    reader.Finish(*progress);
    // Leftover bytes only set the description; the points read so far are still stored.
    const long long tail = reader.GetSize() - reader.GetPosition();
    if (tail > 0)
        SetErrorDesc(L"The last " + std::to_wstring(tail) +
                     L" bytes of the file are no whole record and were left out.");
    return StoreSingleTrack(*creator, *dataSet, track);
}
