#pragma once

#include <deque>

#include <boost/noncopyable.hpp>

#include "gps/GpsFixData.h"

// Decides fix by fix whether a live position is worth keeping.
class GpsFilterBase : private boost::noncopyable
{
public:
    virtual ~GpsFilterBase() = default;
    // True: keep the fix.
    virtual bool operator()(const GpsFixData& fix) = 0;
    // Forgets every fix seen so far.
    virtual void Reset() = 0;
};

// Refuses fixes without a position, fixes that imply more than 900 km/h from the last kept one,
// and the jitter of a receiver standing still (under 5 m at under 1.8 km/h). Only the time of
// day takes part in the speed, so a fix earlier than the last kept one (midnight passed, or the
// receiver restarted) empties the history and is refused. After a reset the first fix is kept
// only when the receiver calls its position valid.
//
// Not locked: one filter is used by one thread at a time.
class GpsFilter : public GpsFilterBase
{
public:
    static constexpr double EARTH_RADIUS = 6371000;  // metres
    static constexpr double SPEED_LIMIT = 900;       // km/h
    static constexpr double SLOW_SPEED = 1.8;        // km/h
    static constexpr double MINIMUM_MOVE = 5;        // metres
    static constexpr size_t HISTORY_LENGTH = 10;

    bool operator()(const GpsFixData& fix) override;
    void Reset() override;

    // The kept fixes, oldest first, at most HISTORY_LENGTH.
    const std::deque<GpsFixData>& GetHistory() const { return m_history; }

    // Metres along the great circle between two positions in degrees.
    static double Distance(double lat1, double lon1, double lat2, double lon2);

private:
    void Keep(const GpsFixData& fix);

    std::deque<GpsFixData> m_history;
};
