#pragma once

// A calendar date and time of day broken into fields, as the operating system's clock gives
// it. Plain data; no zone is implied.
struct SystemTime
{
    int year = 0;
    int month = 0;      // 1-12
    int dayOfWeek = 0;  // 0 Sunday to 6 Saturday
    int day = 0;        // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};
