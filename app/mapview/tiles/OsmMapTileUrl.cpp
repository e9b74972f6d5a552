/*
 * Splits a URL template once, at construction, into literal and placeholder parts, which BuildUrl
 * then joins in order for each tile. Malformed templates are not rejected: what is not a known
 * placeholder becomes literal text.
 */
#include "app/mapview/tiles/OsmMapTileUrl.h"

#include <utility>

#include "core/String.h"

namespace {

OsmMapTileUrl::PartKind TokenKind(std::wstring token)
{
    String::ToLower(token);
    if (token == L"x")
        return OsmMapTileUrl::X;
    if (token == L"y")
        return OsmMapTileUrl::Y;
    if (token == L"z")
        return OsmMapTileUrl::ZOOM;
    if (token == L"sp")
        return OsmMapTileUrl::SERVER_PREFIX;
    return OsmMapTileUrl::LITERAL;
}

}  // namespace

OsmMapTileUrl::OsmMapTileUrl(const std::wstring& urlTemplate,
                             boost::shared_ptr<MapServerPrefixI> prefix)
    : m_prefix(std::move(prefix))
{
    Parse(urlTemplate);
}

// For example, "t{sp}/{z}.png" becomes the literal "t", SERVER_PREFIX, the literal "/", ZOOM and
// the literal ".png".
void OsmMapTileUrl::Parse(const std::wstring& urlTemplate)
{
    size_t start = 0;
    while (start < urlTemplate.size()) {
        const size_t open = urlTemplate.find(L'{', start);
        const size_t close =
            open == std::wstring::npos ? std::wstring::npos : urlTemplate.find(L'}', open);
        // Without a complete pair of braces ahead, the whole rest is one literal and parsing ends.
        if (close == std::wstring::npos) {
            m_parts.push_back({LITERAL, urlTemplate.substr(start)});
            return;
        }
        // The token runs to the first "}" after the "{", so "{a{x}" has the token "a{x" and stays
        // literal as a whole, as does "{}" with its empty token.
        const PartKind kind = TokenKind(urlTemplate.substr(open + 1, close - open - 1));
        if (kind == LITERAL) {
            // The text before the unknown token and the token itself go into one part.
            m_parts.push_back({LITERAL, urlTemplate.substr(start, close + 1 - start)});
        } else {
            if (open > start)
                m_parts.push_back({LITERAL, urlTemplate.substr(start, open - start)});
            m_parts.push_back({kind, urlTemplate.substr(open, close + 1 - open)});
        }
        start = close + 1;
    }
}

std::wstring OsmMapTileUrl::BuildUrl(const MapTile& tile) const
{
    std::wstring url;
    for (const Part& part : m_parts) {
        switch (part.kind) {
            case X:
                url += String::Itoa(tile.x, 10);
                break;
            case Y:
                url += String::Itoa(tile.y, 10);
                break;
            case ZOOM:
                url += String::Itoa(tile.zoom, 10);
                break;
            case SERVER_PREFIX:
                if (m_prefix)
                    url += m_prefix->GetPrefix();
                break;
            default:
                url += part.text;
                break;
        }
    }
    return url;
}
