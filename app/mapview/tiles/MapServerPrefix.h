#pragma once

#include <string>
#include <vector>

#include "app/mapview/tiles/MapTileUrlI.h"

// Prefixes chosen at random per request, so that consecutive tiles spread over the servers.
class MapServerPrefix : public MapServerPrefixI
{
public:
    // One prefix per character of the text, in order.
    void AddLetters(const std::wstring& letters);
    std::wstring GetPrefix() const override;
    const std::vector<std::wstring>& GetPrefixes() const { return m_prefixes; }

private:
    std::vector<std::wstring> m_prefixes;
};
