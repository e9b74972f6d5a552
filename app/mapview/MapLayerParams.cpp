/*
 * A layer is valid once guid, name and tile URL are set.
 */
#include "app/mapview/MapLayerParams.h"

bool MapLayerParams::IsValid() const
{
    return !m_guid.empty() && !m_name.empty() && m_tileUrl;
}
