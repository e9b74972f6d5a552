#pragma once

#include <string>

#include <boost/signals2/signal.hpp>

#include "gps/NmeaData.h"

class GpsQuality;

enum GpsState
{
    GPS_DISCONNECTED = 1,  // at first, and after a disconnect
    GPS_CONNECTING = 2,    // the device's connect is running
    GPS_CONNECTED = 3,     // connected, nothing decoded yet
    GPS_RECEIVING = 4,     // sentences are decoded
    GPS_ERROR = 5,         // the connect failed or the device reported an error
    GPS_REPORTED = 6,      // the device reported a condition of its own; left at the next sentence
    GPS_DATA_STALE = 7     // receiving, but no complete epoch for more than 5 s
};

// One live GPS receiver: connect to a port, follow the connection state, get decoded NMEA
// sentence by sentence (data signal) and as complete epochs (epoch signal, then GetData).
// Signals fire on the thread that caused them, mostly the device's own, with no lock of the
// device held.
class GpsDevice
{
public:
    typedef boost::signals2::signal<void(const NmeaData&)> DataSignal;
    typedef boost::signals2::signal<void()> EpochSignal;
    typedef boost::signals2::signal<void(GpsState, GpsState)> StateSignal;  // old, new

    GpsDevice() = default;
    virtual ~GpsDevice() = default;
    GpsDevice(const GpsDevice&) = delete;
    GpsDevice& operator=(const GpsDevice&) = delete;

    virtual bool Connect(const std::wstring& port) = 0;
    virtual bool Disconnect() = 0;
    virtual bool IsConnected() = 0;
    // False while disconnected, connecting, connected without data, or in error.
    virtual bool HasDataFlow() = 0;
    virtual std::wstring GetDeviceStr() = 0;
    // The last complete epoch; false, the argument untouched, when there is none.
    virtual bool GetData(NmeaData& data) = 0;
    // The epoch being assembled; false when it holds nothing yet.
    virtual bool GetCurrentData(NmeaData& data) = 0;
    virtual GpsState GetState() = 0;
    // The device's fix-quality monitor; owned by the device.
    virtual GpsQuality* GetQuality() = 0;

    virtual DataSignal& GetDataSignal() = 0;
    virtual EpochSignal& GetEpochSignal() = 0;
    virtual StateSignal& GetStateSignal() = 0;
};
