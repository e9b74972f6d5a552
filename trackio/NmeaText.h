#pragma once

#include <cstddef>
#include <string>

#include "core/Time.h"
#include "gps/NmeaFieldText.h"

// Field texts shared by the NMEA-style track formats (NMEA 0183 and "$PMGNTRK"); the number
// texts come from the GPS library.

// The date of a ddmmyy field of an NMEA-style line. Receivers of the last century wrote years
// 80-99 for 1980-1999, so those read as such and 00-79 as 2000-2079; a log that runs across
// new year 2000 stays in order. Null unless the first six characters are digits of a real date.
Time ReadNmeaDate(const std::string& text);
