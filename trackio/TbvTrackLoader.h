#pragma once

#include <string>

#include "trackio/TrackLoaderI.h"

class TrackPoint;

// Reads a log of "$PMGNTRK" track lines into one track of one segment: position, elevation
// (metres or feet), time of day and date, status, and an optional list of receiver values in
// the name field ("s36.5;h1.2": key letter, then value). Lines that are not track points,
// such as a closing command line, are skipped.
class TbvTrackLoader : public TrackLoaderI
{
public:
    std::string GetDefaultExt() const override { return "tbv"; }
    // "$PMGNTRK" anywhere in the head.
    bool Sniff(const char* head, int length) const override;

    // One line into a point; false when the line is not a point (no "$PMGNTRK," before the
    // first "*", fewer than 9 fields, an empty time field, or a position of 0, 0).
    static bool ReadPoint(const std::string& line, TrackPoint& point);

protected:
    // 10 with points; 9 without; 7 when the file cannot be opened or read.
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;
};
