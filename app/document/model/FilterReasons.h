#pragma once

#include "trackbase/TrackPointStatus.h"

// The reason codes kept in a filtered point's status. A filter by value stores a registered
// condition as ordinal * 100 + code, the local-inconsistency scoring as score * 1000 + code;
// the code is always the value modulo 100. Saved files keep the values.
namespace FilterReason {

constexpr int NO_GPS = TrackPointStatus::REASON_NO_FIX;  // 1
constexpr int HIGH_ACCELERATION = 2;
constexpr int HIGH_BRAKE_ACCEL = 3;
constexpr int HIGH_FORWARD_ACCEL = 4;
constexpr int HIGH_RADIAL_ACCEL = 5;
constexpr int SMALL_DISTANCE = 6;
constexpr int HIGH_SPEED = 7;
constexpr int LOW_SPEED = 8;
constexpr int SPIKE_LONG = 9;
constexpr int SPIKE = 10;
constexpr int WRONG_TIME = 11;
constexpr int REMOVED_BY_USER = 12;
constexpr int SINGLE_JUMP = 14;
constexpr int TOO_CLOSE = 15;
constexpr int NO_TIME = 16;
constexpr int LOCAL_INCONSISTENCY = 91;
constexpr int VERY_LOCAL_INCONSISTENCY = 92;

// Codes from here to 99 carry a score in the value.
constexpr int FIRST_SCORED = 90;

}  // namespace FilterReason
