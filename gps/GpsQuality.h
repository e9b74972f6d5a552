#pragma once

#include <mutex>

#include "gps/GpsDevice.h"
#include "gps/NmeaData.h"
#include "gps/SlotGuard.h"

enum GpsFixStatus
{
    GPS_FIX_NOT_RECEIVING = 0,  // the device is in state 1, 2, 3, 5 or 6
    GPS_FIX_NO_SATELLITE = 1,
    GPS_FIX_ONE_SATELLITE = 2,
    GPS_FIX_TWO_SATELLITES = 3,
    GPS_FIX_SATELLITES_NO_FIX = 4,  // three or more heard
    GPS_FIX_2D = 5,
    GPS_FIX_3D = 6,
    GPS_FIX_3D_GOOD = 7  // more than 6 satellites used or a PDOP below 7
};

// Condenses a device's decoded NMEA into one fix status for a status indicator. It merges
// every sentence the device decodes into an epoch of its own and forgets the flags (not the
// values) when the device disconnects or fails. A satellite counts as heard when it has a PRN
// and an SNR above 0.
//
// The slots run on the threads that fire the device's signals; GetGpsFixStatus on any.
class GpsQuality
{
public:
    explicit GpsQuality(GpsDevice* device);
    // Disconnects and waits for a slot call in progress on another thread.
    ~GpsQuality();

    GpsQuality(const GpsQuality&) = delete;
    GpsQuality& operator=(const GpsQuality&) = delete;

    GpsFixStatus GetGpsFixStatus() const;

protected:
    void OnGpsData(const NmeaData& data);
    void OnGpsStateChanged(GpsState from, GpsState to);

private:
    GpsDevice* m_device;
    mutable std::mutex m_mutex;
    NmeaData m_merged;
    SlotGuard m_slots;
};
