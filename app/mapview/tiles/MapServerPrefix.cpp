/*
 * Turns each character of the given text into its own server prefix and picks one with std::rand
 * for each request.
 */
#include "app/mapview/tiles/MapServerPrefix.h"

#include <cstdlib>

void MapServerPrefix::AddLetters(const std::wstring& letters)
{
    for (wchar_t letter : letters)
        m_prefixes.emplace_back(1, letter);
}

std::wstring MapServerPrefix::GetPrefix() const
{
    if (m_prefixes.empty())
        return {};
    return m_prefixes[static_cast<size_t>(std::rand()) % m_prefixes.size()];
}
