#pragma once

#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackbase/TrackInfo.h"

// What a merge of tracks yields: the merged points and, in time order, where the new file's
// folders and segments start.
struct MergePlan
{
    enum Kind
    {
        FOLDER = 0,
        SEGMENT = 2
    };

    struct Record
    {
        Kind kind;
        int index;  // into folders or segments
        Time start;
    };

    boost::shared_ptr<TrackData> merged = boost::make_shared<TrackData>();
    // By start time, a folder before a segment at the same time.
    std::vector<Record> records;
    std::vector<TrackInfo::Folder> folders;
    std::vector<TrackInfo::Segment> segments;
};
