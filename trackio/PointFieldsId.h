#pragma once

// The value of one column of a CSV export; the numbers are stored by the main program.
enum PointFieldsId : int
{
    PFI_VALID = 0,  // "1" for a valid point, "0" for a filtered one
    PFI_TIME = 1,
    PFI_DATE = 2,
    PFI_DATE_TIME = 3,
    PFI_LEG_LENGTH = 4,
    PFI_CALC_SPEED = 5,
    PFI_GPS_SPEED = 6,
    PFI_ACCELERATION = 7,
    PFI_ACCELERATION_VECTOR = 8,
    PFI_ACCELERATION_TANG = 9,
    PFI_ACCELERATION_NORM = 10,
    PFI_CALC_HEADING = 11,
    PFI_GPS_HEADING = 12,
    PFI_LATITUDE = 13,
    PFI_LONGITUDE = 14,
    PFI_ELEVATION = 15,
    PFI_EMPTY = 16,  // always empty, as any value outside this list
    PFI_DIST_FROM_START = 17,
    PFI_HDOP = 18,
    PFI_VDOP = 19,
    PFI_PDOP = 20,
    PFI_HEART_RATE = 21,
    PFI_CADENCE = 22,
    PFI_TEMPERATURE = 23,
    PFI_COUNT = 24
};
