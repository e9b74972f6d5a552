#pragma once

#include <random>
#include <string>

#include "core/Time.h"
#include "core/UnitsConv.h"

// What the "Adjust Time" dialog asks and answers, and how its texts become values.
struct SetTimeRequest
{
    // In: the timestamp class (TimeChecker::TimeClass), which decides what the dialog shows.
    int timeClass = 1;
    // In and out: the speed as typed, in the display unit.
    std::wstring speedText;
    // In and out: the start the pickers show, local wall-clock time, whole minutes; null when
    // there is none.
    Time localStart;
    // Out: 0 mark the wrong points as filtered, 1 generate timestamps.
    int choice = 0;
};

// The "Adjust Time" dialog, or a script in its place.
class SetTimeUiI
{
public:
    virtual ~SetTimeUiI() = default;
    // True on OK, with the request's out fields filled.
    virtual bool AskSetTime(SetTimeRequest& request) = 0;
};

namespace SetTimeValues {

constexpr double MIN_SPEED = 0.1;
constexpr double MAX_SPEED = 1000;

// The speed a user of that unit most likely means: km/h 60, m/s 15, mph 40, knots 30.
double DefaultSpeed(UnitsConv::SpeedUnits units);
// The stored speed (km/h, 0 for none) in the display unit, else the unit's default, as a whole
// number.
std::wstring InitialSpeedText(double storedKmh, UnitsConv::SpeedUnits units);
// The typed speed limited to 0.1-1000 in the display unit, in km/h: what OK stores.
double SpeedToStore(const std::wstring& text, UnitsConv::SpeedUnits units);
// The typed speed in km/h, limited to 0.1-1000: what the walks use.
double SpeedForUse(const std::wstring& text, UnitsConv::SpeedUnits units);
// A local wall-clock time as UTC (the zone's rules of that date), whole seconds.
Time LocalToUtcSeconds(const Time& local);
// Whole minutes, cut.
Time CutToMinutes(const Time& time);
// How many days a random new start lies back: 2 to 3652, uniform.
int RandomDaysBack(std::mt19937& engine);

}  // namespace SetTimeValues
