#pragma once

#include <string>
#include <vector>

#include "gpsdata/GpxRecords.h"

// The namespace prefixes under which a GPX document carries Garmin's track point extensions,
// with the element names built from them once per document rather than once per point.
struct GpxExtensionPrefixes
{
    struct Names
    {
        std::string extension;  // prefix:TrackPointExtension
        std::string temperature;
        std::string heartRate;
        std::string cadence;
        std::string airTemperature;
        std::string waterTemperature;
    };

    // Prefixes bound to a TrackPointExtension namespace (version 1 or 2, whose heart rate,
    // cadence and temperatures have the same names), ascending.
    std::vector<Names> trackPointExtension;
    // Prefixes bound to the GpxExtensions (version 3) namespace, ascending.
    std::vector<Names> gpxExtensions;

    // "gpxtpx" and "tp1" stand for TrackPointExtension and "gpxx" for GpxExtensions unless
    // the root element binds them otherwise; every xmlns: attribute of the root adds its
    // prefix.
    static GpxExtensionPrefixes FromHeader(const Gpx::Header& header);
};

// The program's own element of speed and azimuth among a point's extensions; the two older
// names came first.
inline constexpr const char* OWN_GPS_ELEMENTS[] = {"brv:gps", "TBRV", "TBV"};

// Version 1, which our files use.
extern const char* const GARMIN_TRACK_POINT_EXTENSION_URI;
extern const char* const GARMIN_TRACK_POINT_EXTENSION_V2_URI;
extern const char* const GARMIN_GPX_EXTENSIONS_URI;
