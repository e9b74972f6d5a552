#pragma once

#include <memory>
#include <string_view>

#include <tinyxml.h>

#include "trackbase/KeptElements.h"
#include "trackio/GpxExtensionPrefixes.h"

class GpxKeptXml;
class GpxPointText;

// What a "trkpt" holds beyond the values GpxPointReader reads into a track point: its name,
// comment, description, source, links, symbol, type, magnetic variation, geoid height, DGPS age
// and station, a fix of "dgps" or "pps" (read as a 3-D fix), and every extension the reader
// does not read, of Garmin's extensions the children it does not read. The own speed and
// azimuth element, and the values of Garmin's that the point holds, are written from the point.
class GpxPointKeeper
{
public:
    GpxPointKeeper(std::shared_ptr<const GpxKeptXml> xml, const GpxExtensionPrefixes& prefixes);

    // The point's kept elements, empty when it keeps nothing.
    KeptElements Keep(const TiXmlElement& trkpt) const;
    // False when the point, read from its text, keeps nothing; true when it may (Keep tells).
    bool MayKeep(const GpxPointText& trkpt) const;

private:
    // text: the child's text, empty for none.
    bool IsReadChild(std::string_view name, std::string_view text) const;
    // Of a child of "extensions": 0 when the reader reads none of it, 1 when it reads some of
    // its children (those that ReadsChildOf takes), 2 when the reader takes all of it.
    int ExtensionUse(std::string_view name) const;
    bool ReadsChildOf(std::string_view extension, std::string_view child) const;

    std::shared_ptr<const GpxKeptXml> m_xml;
    GpxExtensionPrefixes m_prefixes;
};
