#include "trackbase/KeptElements.h"

#include <algorithm>

void KeptElements::Add(unsigned rank, std::string_view xml)
{
    xml = xml.substr(0, std::min(xml.size(), xml.find('\0')));
    m_text += static_cast<char>(std::min(rank, MAX_RANK));
    m_text.append(xml);
    m_text += '\0';
}

bool KeptElements::Has(unsigned rank) const
{
    bool found = false;
    ForEach(rank, rank, [&found](unsigned, std::string_view) { found = true; });
    return found;
}
