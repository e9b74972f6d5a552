#include "app/mapview/tiles/MapLayerParams.h"

bool MapLayerParams::IsValid() const
{
    return !m_guid.empty() && !m_name.empty() && m_tileUrl;
}
