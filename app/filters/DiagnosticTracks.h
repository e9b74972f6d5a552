#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/filters/LocalFilterSet.h"
#include "trackbase/TrackData.h"

class TrackMainI;

// Tracks that show what the local predictions make of a track, each from a fresh working set
// in velocity prediction:
//   "Shadow_M"        every record predicted with the shape (2,1,1,2), the ends as they are;
//   "Shadow_M_multi"  every record as a trimmed, weighted mean of the local shapes that fit;
//   "Detailed"        the working set with its gaps filled at 2 s;
//   "Rare"            the records that stand out from a walk of at least 15 s and 20 m.
namespace DiagnosticTracks {

struct Result
{
    std::wstring name;
    std::vector<PointRecord> records;
};

std::vector<PointRecord> ShadowM(const std::vector<PointRecord>& records);
std::vector<PointRecord> ShadowMulti(const std::vector<PointRecord>& records);
std::vector<PointRecord> Detailed(const std::vector<PointRecord>& records);
std::vector<PointRecord> Rare(const std::vector<PointRecord>& records);
// The mean of the predictions of one record (c of them, at least 4): the values of each axis
// sorted, one trimmed at each end (two from six on), the rest weighted 1, 1 (four), 1, 2, 1
// (five), 1, 0 (six), 1, 0, 0 (seven), 1, 1, 0, 0 (eight).
double TrimmedMean(std::vector<double> values);

// The four results in order, empty ones included; none for a track of fewer than two points.
std::vector<Result> Make(const TrackMainI& track);
// One valid point per record, with its position and time.
boost::shared_ptr<TrackData> ToTrackData(const std::vector<PointRecord>& records);

}  // namespace DiagnosticTracks
