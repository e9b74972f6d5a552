#pragma once

#include <cstddef>
#include <string>

#include "trackio/TrackLoaderI.h"

// Reads a raw fix log into one track of one segment: a sequence of 32-byte records without a
// header, each four little-endian IEEE 754 doubles (latitude, longitude, elevation in metres,
// time in days since 1899-12-30). Records are decoded byte by byte, so the host's byte order
// and struct layout do not matter. Records out of range are skipped. A NaN elevation is how
// the writers mark a fix without one: such a record is valid and its point has no elevation.
class RawTrackLoader : public TrackLoaderI
{
public:
    static constexpr size_t RECORD_SIZE = 32;

    struct Record
    {
        double latitude = 0;
        double longitude = 0;
        double elevation = 0;
        double days = 0;
    };

    std::string GetDefaultExt() const override { return "Raw"; }
    // At least two records, both valid, the second not earlier than the first.
    bool Sniff(const char* head, int length) const override;

    // The record in the RECORD_SIZE bytes given.
    static Record Decode(const unsigned char* bytes);
    // Latitude -90 to 90, longitude -180 to 180, elevation -1e6 to 1e6 m, time 2000-01-01 to
    // 2100-01-01, bounds included.
    static bool IsValid(const Record& record);

protected:
    // 10 with points, 9 without, 7 when the file cannot be opened or a read comes short. A tail
    // shorter than a record is left out; the error text then says how many bytes.
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;
};
