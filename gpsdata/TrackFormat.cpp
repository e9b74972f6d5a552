#include "gpsdata/TrackFormat.h"

namespace TrackFormats {

// Made on first use, so that no other constant of the process can see them unmade.
const TrackFormat& GpxXml()
{
    static const TrackFormat format(L"GPX XML", L"*.gpx");
    return format;
}

const TrackFormat& GoogleEarth()
{
    static const TrackFormat format(L"Google Earth", L"*.kml");
    return format;
}

const TrackFormat& MagellanSd()
{
    static const TrackFormat format(L"Magellan SD", L"*.*");
    return format;
}

const TrackFormat& Nmea()
{
    static const TrackFormat format(L"NMEA", L"*.*");
    return format;
}

const TrackFormat& SdCicerino()
{
    static const TrackFormat format(L"SD Cicerino", L"*.cdb");
    return format;
}

const TrackFormat& OziExplorer()
{
    static const TrackFormat format(L"OziExplorer", L"*.plt");
    return format;
}

const TrackFormat& MagellanSdLog()
{
    static const TrackFormat format(L"Magellan SD", L"*.log");
    return format;
}

}  // namespace TrackFormats
