#pragma once

#include <string>

#include <boost/function.hpp>

#include "core/Time.h"

class TrackTreeHolder;

// Every value of one point as the point properties pane shows it, in the user's units and
// locale. Empty texts and number 0 stand for no point.
struct PointPropValues
{
    int number = 0;
    std::wstring coordinates;
    std::wstring elevation;
    std::wstring distFromStart;
    std::wstring speed;
    std::wstring acceleration;
    std::wstring heading;
    std::wstring gpsSpeed;
    std::wstring gpsHeading;
    std::wstring hdop;
    std::wstring vdop;
    std::wstring pdop;
    std::wstring satellites;
    std::wstring fixType;
    std::wstring status;
    std::wstring temperature;
    std::wstring heartRate;
    std::wstring cadence;
    Time time;

    // The values of the point (track id, index) of the document; no point gives the empty
    // record. reasonText names a filter reason value.
    static PointPropValues Read(const TrackTreeHolder& holder, int track, int index,
                                const boost::function<std::wstring(int)>& reasonText);
    // The displayed date and time: 2 fraction digits when the fraction of the second lies in
    // [0.01, 0.99], else none; empty without a time.
    static std::wstring DateTimeText(const Time& utc);
};
