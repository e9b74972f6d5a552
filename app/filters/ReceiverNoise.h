#pragma once

class TrackPoint;

// How far a fix may lie from where the fixes around it put it and be no more than the
// receiver's noise: 10 m, more where the fix's HDOP says so (5 m a unit of it), at most 30 m.
namespace ReceiverNoise {

constexpr double METRES = 10;
constexpr double MAX_METRES = 30;
constexpr double METRES_PER_HDOP = 5;

double Metres(const TrackPoint& point);

}  // namespace ReceiverNoise
