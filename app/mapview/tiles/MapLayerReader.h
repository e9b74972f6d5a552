#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/MapLayerParams.h"

class TiXmlElement;

// Reads one layer file: a "layer" element with a "guid" attribute, "name", "link",
// "copyright" notices and an "osm" tile "source" with its URL template, server prefix letters
// and zoom coverage.
class MapLayerReader
{
public:
    // The layer's parameters, or null with GetErrorText saying why (empty when the file parsed
    // but does not describe a usable layer).
    boost::shared_ptr<MapLayerParams> Read(const std::wstring& path);
    const std::wstring& GetErrorText() const { return m_errorText; }

private:
    static boost::shared_ptr<MapLayerParams> ReadLayer(TiXmlElement& layer);
    static bool ReadSource(TiXmlElement* source, MapLayerParams& params);

    std::wstring m_errorText;
};
