#pragma once

// A position in the Universal Transverse Mercator grid on the WGS 84 ellipsoid, for display.
struct UtmPosition
{
    int zone = 0;         // 1-60, with the Norway and Svalbard exceptions; 0 for no position
    wchar_t band = L' ';  // latitude band C-X; a space north of 84° and south of -80°
    double easting = 0;   // metres, with the false easting of 500,000 m
    double northing = 0;  // metres; south of the equator with the false northing of 10,000 km

    // From a latitude and longitude in degrees. The longitude may lie outside -180 to 180;
    // a non-finite input gives zone 0 and NaN easting and northing.
    static UtmPosition FromLatLon(double latitude, double longitude);
};
