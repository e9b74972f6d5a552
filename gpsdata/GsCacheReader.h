#pragma once

#include <tinyxml.h>

#include "gpsdata/GsCache.h"

// Reads the "groundspeak:cache" child of a waypoint element into cache (lists appended to).
// False, leaving the record as it was, when the element has no such child.
bool ReadGsCache(TiXmlHandle waypoint, GsCache& cache);
