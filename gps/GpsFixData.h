#pragma once

#include "gps/NmeaData.h"

// One complete GPS epoch as the fix filter and the fix log take it from the device: an
// NmeaData and nothing more, so a device fills it in place.
class GpsFixData : public NmeaData
{
public:
    GpsFixData() = default;
    explicit GpsFixData(const NmeaData& epoch) : NmeaData(epoch) {}
};
