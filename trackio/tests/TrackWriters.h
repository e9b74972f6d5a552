#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackio/TrackFileType.h"

// Every writer of the library behind one save function, for the tests that hold them all to
// the same promises: a failed or killed save keeps the old file, a link stays a link, a name
// of any bytes is saved under itself.
namespace TrackWriters {

struct Result
{
    bool ok = false;
    std::wstring error;  // the writer's text for a failure
};

using Save = std::function<Result(const std::string& path)>;

struct Writer
{
    const char* name;
    // The type whose reader reads the file back; TFT_UNKNOWN where none does (the CSV export
    // writes times the CSV reader does not read).
    TrackFileType readBackAs;
    Save save;
};

// A track of that many points with every value the writers write.
boost::shared_ptr<TrackData> MakeTrack(int count);

// Each writer saving the track (GPX as the one segment of a file).
std::vector<Writer> All(const boost::shared_ptr<TrackData>& track);

}  // namespace TrackWriters
