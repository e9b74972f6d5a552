#pragma once

// How coordinates are written on screen. The values are stored as user settings.

// Any other value is read as COORD_DECIMAL_DEGREES.
enum CoordFormat : int
{
    COORD_DECIMAL_DEGREES = 0,
    COORD_DEG_MIN = 1,
    COORD_DEG_MIN_SEC = 2,
    COORD_UTM = 3
};

// Signed numbers, or unsigned values followed by a hemisphere letter (N, S, E, W).
enum CoordSignFormat : int
{
    SIGN_NUMBERS = 0,
    SIGN_LETTERS = 1
};

// Any other value than ANGLE_RADIANS means degrees.
enum AngleUnits : int
{
    ANGLE_DEGREES = 0,
    ANGLE_RADIANS = 1
};
