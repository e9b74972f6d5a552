#pragma once

// Puts the filters' texts (reason names, the filter commands' status texts and tooltips) into
// the program's string table; call once at start-up, before a translation is loaded over the
// table.
void RegisterFilterResources();

// String ids of the filter reason names.
namespace FilterStringId {
constexpr unsigned NO_GPS = 62901;
constexpr unsigned HIGH_ACCELERATION = 62902;
constexpr unsigned HIGH_FORWARD_ACCEL = 62903;
constexpr unsigned HIGH_BRAKE_ACCEL = 62904;
constexpr unsigned HIGH_RADIAL_ACCEL = 62905;
constexpr unsigned SMALL_DISTANCE = 62906;
constexpr unsigned HIGH_SPEED = 62907;
constexpr unsigned LOW_SPEED = 62908;
constexpr unsigned SPIKE_LONG = 62909;
constexpr unsigned SPIKE = 62910;
constexpr unsigned WRONG_TIME = 62911;
constexpr unsigned REMOVED_BY_USER = 62912;
constexpr unsigned SINGLE_JUMP = 62913;
constexpr unsigned TOO_CLOSE = 62914;
constexpr unsigned NO_TIME = 62915;
constexpr unsigned LOCAL_INCONSISTENCY = 62916;
constexpr unsigned VERY_LOCAL_INCONSISTENCY = 62917;

// The filter by value: row labels and the condition prefixes of the reason texts.
constexpr unsigned MIN_DISTANCE = 62550;
constexpr unsigned MIN_SPEED = 62551;
constexpr unsigned MAX_SPEED = 62552;
constexpr unsigned MAX_RADIAL_ACCEL = 62553;
constexpr unsigned MAX_BRAKE_ACCEL = 62554;
constexpr unsigned MAX_FORWARD_ACCEL = 62555;
constexpr unsigned DISTANCE_BELOW = 62570;
constexpr unsigned SPEED_BELOW = 62571;
constexpr unsigned SPEED_ABOVE = 62572;
constexpr unsigned RADIAL_ABOVE = 62573;
constexpr unsigned BRAKE_ABOVE = 62574;
constexpr unsigned FORWARD_ABOVE = 62575;

// The timestamp commands' messages.
constexpr unsigned NO_POINTS = 62700;
constexpr unsigned SELECT_SINGLE_FILE = 62701;
constexpr unsigned RESET_TIMES_QUESTION = 62702;
}  // namespace FilterStringId
