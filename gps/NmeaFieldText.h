#pragma once

#include <cstddef>
#include <string>

// Number texts of the fields of NMEA-style lines (NMEA 0183 and "$PMGNTRK"), written
// locale-free.

// ddmm.mmmm or dddmm.mmmm of the absolute value: whole degrees x 100 + minutes with four
// decimals, zero-padded to width.
std::string NmeaCoordinateText(double degrees, size_t width);

// Whole metres, truncated toward zero and clamped to the int range; NaN writes 0.
std::string NmeaWholeMetres(double metres);
