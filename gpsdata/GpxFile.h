#pragma once

#include <string>

#include "gpsdata/GpxMain.h"

// Reads a whole GPX 1.0 or 1.1 file into a Gpx::GpxMain: header, metadata, waypoints (with
// their geocache records) and tracks. Routes and extensions other than the point validity
// flag and the geocache are not read. A point whose latitude or longitude is missing or no
// number is not valid. A document of more tags and attributes than one tree of it may have
// (XmlInputGuard) is walked element by element (XmlElementWalker): its waypoints and track
// points are read one at a time, so an ordinary track of a hundred megabytes opens, while the
// rest of it must still keep to the limit of one tree.
class GpxFile
{
public:
    // Fills document (a walked document replaces what it held). False when the file cannot be
    // read, is no well-formed XML, nests absurdly deep, is beyond the limits above or has a root
    // element other than "gpx"; GetErrorDesc then says why.
    // Switches TinyXML's white-space condensing off for the whole process, so texts keep
    // their white space.
    bool Load(const std::wstring& path, Gpx::GpxMain* document);
    // The reason the last Load failed; empty after a successful one.
    std::wstring GetErrorDesc() const { return m_errorDesc; }

private:
    std::wstring m_errorDesc;
};
