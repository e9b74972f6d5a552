#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/MapTileUrlI.h"

// A tile URL from a template with the placeholders {x}, {y}, {z} and {sp} (server prefix), in
// any letter case. Unknown tokens and an unmatched "{" stay in the URL as written; nothing is
// escaped.
class OsmMapTileUrl : public MapTileUrlI
{
public:
    enum PartKind
    {
        LITERAL = 0,
        X = 1,
        Y = 2,
        ZOOM = 3,
        SERVER_PREFIX = 4
    };
    struct Part
    {
        PartKind kind = LITERAL;
        std::wstring text;  // the literal text, or the placeholder with its braces
    };

    // prefix may be null: a layer without prefix letters puts the empty text for {sp}.
    OsmMapTileUrl(const std::wstring& urlTemplate, boost::shared_ptr<MapServerPrefixI> prefix);

    std::wstring BuildUrl(const MapTile& tile) const override;
    const std::vector<Part>& GetParts() const { return m_parts; }

private:
    void Parse(const std::wstring& urlTemplate);

    std::vector<Part> m_parts;
    boost::shared_ptr<MapServerPrefixI> m_prefix;
};
