#pragma once

#include <string>

// A track file format of the GPS data library's own loader and saver: a display name, which is
// the key of every registry, and a file-name pattern for a file dialog. Formats compare by
// name alone, so two constants with one name but different patterns denote one format.
//
// The default value (no name, pattern "*.*") is the automatic format: detect it from the file.
class TrackFormat
{
public:
    TrackFormat() : m_pattern(L"*.*") {}
    TrackFormat(const std::wstring& name, const std::wstring& pattern)
        : m_name(name), m_pattern(pattern)
    {}

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetPattern() const { return m_pattern; }

    bool IsUndefined() const { return m_name.empty(); }
    bool IsAuto() const { return m_name.empty() && m_pattern == L"*.*"; }

    bool operator==(const TrackFormat& other) const { return m_name == other.m_name; }
    bool operator!=(const TrackFormat& other) const { return m_name != other.m_name; }
    bool operator<(const TrackFormat& other) const { return m_name < other.m_name; }

private:
    std::wstring m_name;
    std::wstring m_pattern;
};

// The formats the library knows. The readers' "Magellan SD" matches any file name; the
// writer's carries "*.log".
namespace TrackFormats {

const TrackFormat& GpxXml();         // "GPX XML", "*.gpx": GPX reader and writer
const TrackFormat& GoogleEarth();    // "Google Earth", "*.kml": KML reader
const TrackFormat& MagellanSd();     // "Magellan SD", "*.*": "$PMGNTRK" lines
const TrackFormat& Nmea();           // "NMEA", "*.*": RMC lines of any talker
const TrackFormat& SdCicerino();     // "SD Cicerino", "*.cdb": RMC lines of any talker
const TrackFormat& OziExplorer();    // "OziExplorer", "*.plt": OziExplorer track points
const TrackFormat& MagellanSdLog();  // "Magellan SD", "*.log": "$PMGNTRK" writer

}  // namespace TrackFormats
