#pragma once

#include <type_traits>

// What the main program calculates for one point from its neighbours. All zero when made.
struct CalcTrackParams
{
    double legLength = 0;          // metres from the previous point
    double legLengthSpace = 0;     // metres, the leg combined with the elevation difference
    float speed = 0;               // km/h over the leg
    float acceleration = 0;        // m/s² along the path
    float accelerationSize = 0;    // m/s², length of the acceleration vector
    float accelerationTang = 0;    // m/s², tangential
    float accelerationNorm = 0;    // m/s², normal (sideways, radial)
    float heading = 0;             // degrees in [0, 360) from the previous point
    double distanceFromStart = 0;  // metres, summed over valid points
};

static_assert(std::is_trivially_copyable<CalcTrackParams>::value, "copied whole");
