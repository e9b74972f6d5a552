#pragma once

#include <string_view>

#include "trackbase/KeptElements.h"

// The order GPX 1.1 gives the children of its elements, as the ranks of KeptElements: a kept
// child is written where its rank puts it among what the writer writes itself.
namespace GpxSchemaOrder {

enum Parent
{
    ROOT,      // gpx
    METADATA,  // metadata
    WAYPOINT,  // wpt, rtept, trkpt
    ROUTE,     // rte
    TRACK,     // trk
    SEGMENT    // trkseg
};

// A child of the parent's "extensions": written inside it, after the writer's own extensions.
constexpr unsigned IN_EXTENSIONS = KeptElements::MAX_RANK;

enum RootRank
{
    ROOT_METADATA,
    ROOT_WPT,
    ROOT_RTE,
    ROOT_TRK,
    ROOT_EXTENSIONS
};

enum MetadataRank
{
    META_NAME,
    META_DESC,
    META_AUTHOR,
    META_COPYRIGHT,
    META_LINK,
    META_TIME,
    META_KEYWORDS,
    META_BOUNDS,
    META_EXTENSIONS
};

enum WaypointRank
{
    WPT_ELE,
    WPT_TIME,
    WPT_MAGVAR,
    WPT_GEOIDHEIGHT,
    WPT_NAME,
    WPT_CMT,
    WPT_DESC,
    WPT_SRC,
    WPT_LINK,
    WPT_SYM,
    WPT_TYPE,
    WPT_FIX,
    WPT_SAT,
    WPT_HDOP,
    WPT_VDOP,
    WPT_PDOP,
    WPT_AGEOFDGPSDATA,
    WPT_DGPSID,
    WPT_EXTENSIONS
};

// Routes and tracks share their first ranks.
enum TrackRank
{
    TRK_NAME,
    TRK_CMT,
    TRK_DESC,
    TRK_SRC,
    TRK_LINK,
    TRK_NUMBER,
    TRK_TYPE,
    TRK_EXTENSIONS,
    TRK_SEGMENT  // trkseg, or a route's rtept
};

enum SegmentRank
{
    SEG_TRKPT,
    SEG_EXTENSIONS
};

// The rank GPX 1.1 gives a child of that name in the parent; -1 for a name it does not allow
// there.
int Rank(Parent parent, std::string_view name);

// The rank of the parent's "extensions" child.
unsigned ExtensionsRank(Parent parent);

}  // namespace GpxSchemaOrder
