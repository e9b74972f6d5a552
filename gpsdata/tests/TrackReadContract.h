#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gpsdata/Track.h"
#include "gpsdata/TrackReader.h"

// What every reader of the GPS data library owes whatever file it meets: a status of the list,
// tracks only with success, and only points that lie on the earth, at a finite altitude and at
// a time of the calendar (or none), marked valid or invalid, never valid at 0, 0. The hostile
// tests and the fuzz targets hold each read to it.
struct ContractedRead
{
    TrackConvTask::Status status = TrackConvTask::NOT_FINISHED;
    std::vector<Pim::Track> tracks;
    size_t points = 0;
    size_t validPoints = 0;
    std::string breach;  // empty when the reader kept its contract
};

ContractedRead ReadUnderContract(TrackReader& reader, const TrackFormat& format,
                                 const std::wstring& path);
