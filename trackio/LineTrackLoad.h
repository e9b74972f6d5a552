#pragma once

#include <functional>
#include <string>

#include "trackio/TrackLoaderI.h"

class OperationProgressI;
class TrackDataSetI;
class TrackPoint;
class TrackTreeCreatorI;

// Reads a point from one line (without its line end, numbered from 1); false when the line
// gives none.
using LinePointReader =
    std::function<bool(const std::string& line, long long lineNumber, TrackPoint& point)>;

// The load shared by the formats of one point a line: every line of the file through
// readPoint, progress after each point, the track's parameter validity taken from its first
// point, then one file node, one segment and the track (10), or 9 without points. 7 when the
// file cannot be opened or a read fails.
TrackLoaderI::LoadStatus LoadLineTrack(const std::wstring& path, TrackTreeCreatorI& creator,
                                       TrackDataSetI& dataSet, OperationProgressI& progress,
                                       const LinePointReader& readPoint);
// The same for a reader that needs no line number.
TrackLoaderI::LoadStatus LoadLineTrack(const std::wstring& path, TrackTreeCreatorI& creator,
                                       TrackDataSetI& dataSet, OperationProgressI& progress,
                                       bool (*readPoint)(const std::string& line,
                                                         TrackPoint& point));
