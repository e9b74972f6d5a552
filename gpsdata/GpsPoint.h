#pragma once

#include <cstdint>
#include <vector>

#include "core/Time.h"

// One fix or track point of the GPS data library: position, altitude, time and a status whose
// sign says whether the point counts (0 or more) or was refused (negative; the track filter
// stores its reasons there). A point recorded without altitude has none (hasAltitude false,
// altitude 0), as one without time has the null time: the writers leave it out rather than
// write 0 m. A plain value; copies are independent.
class GpsPoint
{
public:
    // Time null, everything else 0, with an altitude.
    GpsPoint() = default;
    GpsPoint(double lon, double lat, double alt, const Time& pointTime, int32_t pointStatus)
        : longitude(lon), latitude(lat), altitude(alt), time(pointTime), status(pointStatus)
    {}

    // Compares the stored times; the null time sorts first.
    static bool IsTimeLess(const GpsPoint& a, const GpsPoint& b);

    bool IsValid() const { return status >= 0; }
    void ClearAltitude()
    {
        altitude = 0;
        hasAltitude = false;
    }
    // Status 1 for true, -1 for false.
    void SetValidity(bool valid) { status = valid ? 1 : -1; }
    // Position on the globe and a time from 1970-01-01 to 2091-08-25 (day 70000), bounds
    // included. A zeroed record, as the tail of a fix log holds, fails.
    bool IsDataValid() const;

    // Great-circle distance in metres.
    double GetDist(const GpsPoint& other) const;
    // km/h from the other point to this one, signed by the order of the times. Equal times
    // give an infinite or undefined value: the caller must avoid them.
    double GetSpeed(const GpsPoint& other) const;
    // Direction from this point to the other in radians: north 0, east pi/2, south pi, west
    // -pi/2 (range -pi/2 to 3pi/2); pi/2 towards the same place. Across the 180th meridian it
    // takes the short way round.
    double GetHeading(const GpsPoint& other) const;
    // Flat approximation of the distance in km (111.111 km a degree), the short way round.
    double GetRoughDist(const GpsPoint& other) const;

    double longitude = 0;  // degrees
    double latitude = 0;   // degrees
    double altitude = 0;   // metres
    Time time;             // UTC
    int32_t status = 0;
    bool hasAltitude = true;  // in the record's padding: a point stays 40 bytes
};

using GpsPoints = std::vector<GpsPoint>;
