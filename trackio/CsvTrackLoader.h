#pragma once

#include <string>

#include "trackio/TrackLoaderI.h"

// Reads comma-separated text of one fixed layout into one track of one segment: time in
// seconds since 1970 (UTC), latitude, longitude, elevation in metres, speed in m/s and
// course in degrees, six numbers a line. The format is recognised by its content, not by a
// header. A column must be a whole number with '.' as the decimal point (or empty, read as
// 0; an empty elevation is none): "47,1234" in a line shifts its columns, so the line is
// skipped rather than misread.
class CsvTrackLoader : public TrackLoaderI
{
public:
    struct Record
    {
        double time = 0;
        double latitude = 0;
        double longitude = 0;
        double elevation = 0;
        bool hasElevation = true;  // false for an empty column
        double speed = 0;
        double course = 0;
    };

    enum RecordResult
    {
        RECORD_OK,
        RECORD_NOT_SIX_NUMBERS,  // another count of columns, a bad quote or a column not a number
        RECORD_OUT_OF_RANGE      // six numbers, but one outside its range, or at 0, 0
    };

    std::string GetDefaultExt() const override { return "csv"; }
    // Lines of the head with five commas each (the first and last line aside) of which at
    // least four are valid records and at most two are not.
    bool Sniff(const char* head, int length) const override;

    static RecordResult ReadRecord(const std::string& line, Record& record);

protected:
    // 10 with points. Without: 6 when a line after the first was not six numbers (the error
    // text names it), else 9. 7 when the file cannot be opened or read.
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;
};
