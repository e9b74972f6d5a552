#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "gps/GpsDevice.h"
#include "gps/tests/NmeaTestLines.h"

namespace GpsTestStream {

// RMC and GGA of one second after 12:00:00 on 23 March 1994, at a position that moves 0.006
// minutes (about 11 m) north each second. Invalid seconds have status V and GGA quality 0.
inline std::string Second(int second, bool valid = true)
{
    // Latitude minutes in ten-thousandths, written without the locale's decimal point.
    const int minutes = 48070000 + second * 60;
    char time[16], latitude[16];
    std::snprintf(time, sizeof time, "12%02d%02d.00", second / 60 % 60, second % 60);
    std::snprintf(latitude, sizeof latitude, "%d.%04d", minutes / 10000, minutes % 10000);
    const std::string t = time, lat = latitude;
    return NmeaTestLines::WithChecksum("GPRMC," + t + (valid ? ",A," : ",V,") + lat +
                                       ",N,01131.000,E,022.4,084.4,230394,003.1,W") +
           NmeaTestLines::WithChecksum("GPGGA," + t + "," + lat + ",N,01131.000,E," +
                                       (valid ? "1" : "0") + ",08,0.9,545.4,M,46.9,M,,");
}

// Seconds first to first + count - 1, one after another.
inline std::string Seconds(int first, int count)
{
    std::string text;
    for (int s = first; s < first + count; ++s)
        text += Second(s);
    return text;
}

}  // namespace GpsTestStream

// The state changes of a device, with a wait for a state that ends as soon as it is reached.
class StateLog
{
public:
    explicit StateLog(GpsDevice& device)
        : m_connection(device.GetStateSignal().connect([this](GpsState from, GpsState to) {
              std::lock_guard<std::mutex> lock(m_mutex);
              m_states.push_back(to);
              m_changed.notify_all();
          }))
    {}

    bool AwaitState(GpsState state,
                    std::chrono::milliseconds patience = std::chrono::milliseconds(30000))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, patience,
                                  [&] { return !m_states.empty() && m_states.back() == state; });
    }
    std::vector<GpsState> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<GpsState> m_states;
    boost::signals2::scoped_connection m_connection;
};
