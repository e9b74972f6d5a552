#pragma once

#include <string>

#include "trackio/TrackLoaderI.h"

class TrackPoint;

// Reads a tab-separated FMC log into one track of one segment: after the header line
// "id\tx\ty\tdatetime\tspeed\tr_datetime", one point a line with six numbers separated by
// white space (record number, longitude, latitude, seconds since 1970, speed, a second time).
// The format has no elevation: its points have none.
class FmcTrackLoader : public TrackLoaderI
{
public:
    std::string GetDefaultExt() const override { return "fmc"; }
    // The header line anywhere in the head.
    bool Sniff(const char* head, int length) const override;

    // One line into a point; false for a line of 9 characters or fewer, the header, a line
    // whose first six items are not all numbers, times outside 1e8 to 1e10 s, or 0, 0.
    static bool ReadPoint(const std::string& line, TrackPoint& point);

protected:
    // 10 with points; 9 without; 7 when the file cannot be opened or read.
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;
};
