#pragma once

#include <cstddef>
#include <string>

#include "core/Time.h"

// Field texts shared by the NMEA-style track formats (NMEA 0183 and "$PMGNTRK").

// The date of a ddmmyy field of an NMEA-style line. Receivers of the last century wrote years
// 80-99 for 1980-1999, so those read as such and 00-79 as 2000-2079; a log that runs across
// new year 2000 stays in order. Null unless the first six characters are digits of a real date.
Time ReadNmeaDate(const std::string& text);

// ddmm.mmmm or dddmm.mmmm of the absolute value: whole degrees x 100 + minutes with four
// decimals, zero-padded to width.
std::string NmeaCoordinateText(double degrees, size_t width);

// Whole metres, truncated toward zero and clamped to the int range; NaN writes 0.
std::string NmeaWholeMetres(double metres);
