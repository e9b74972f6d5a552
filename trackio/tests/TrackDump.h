#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/TrackLoaderI.h"

class OperationProgressI;

// What a load produced, as text that tests compare whole.
struct LoadOutcome
{
    TrackLoaderI::LoadStatus status = TrackLoaderI::LS_IDLE;
    std::wstring error;
    TrackTree tree;
    boost::shared_ptr<TrackDataSetImpl> data{new TrackDataSetImpl};

    // Files, folders and segments with every record field, indented by depth.
    std::string DumpTree() const;
    // Every point of every segment with every field at full precision.
    std::string DumpPoints() const;
    int FirstFileId() const;
    // The segment ids in tree order.
    std::vector<int> SegmentIds() const;
};

LoadOutcome LoadGpx(const std::string& path, bool streaming = true,
                    boost::shared_ptr<OperationProgressI> progress = nullptr);
std::string DumpPoint(const TrackPoint& point);
// What the point keeps beyond its values, as DumpPoint ends with it.
std::string DumpPointKept(const TrackPoint& point);
