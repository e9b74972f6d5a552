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
}  // namespace FilterStringId
