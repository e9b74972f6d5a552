#pragma once

// In which time zone recorded UTC times are shown: the method and, for a chosen zone, its index
// in the list of TimeZones.
struct TimeZoneSettings
{
    enum Method : int
    {
        SHOW_UTC = 0,
        SHOW_LOCAL_TIME = 1,
        SHOW_CHOSEN_ZONE = 2
    };

    TimeZoneSettings() = default;
    TimeZoneSettings(Method method, int customZone) : method(method), customZone(customZone) {}

    // Stores SHOW_UTC for 0, SHOW_CHOSEN_ZONE for 2 and SHOW_LOCAL_TIME for any other value;
    // returns what it stored.
    Method SetMethod(int value);

    Method method = SHOW_LOCAL_TIME;
    int customZone = -1;  // -1: none
};
