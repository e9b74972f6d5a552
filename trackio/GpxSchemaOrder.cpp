/*
 * Maps a child element's name to its place among its parent's children. Each parent has a table of
 * names whose index is the rank, so the same name can rank differently: "desc" is 1 in metadata
 * and 6 in a waypoint. The tables must follow the order of the header's enums, since callers use
 * those enumerators as ranks too.
 */
#include "trackio/GpxSchemaOrder.h"

#include <algorithm>
#include <iterator>

namespace GpxSchemaOrder {

namespace {

const std::string_view ROOT_NAMES[] = {"metadata", "wpt", "rte", "trk", "extensions"};
const std::string_view METADATA_NAMES[] = {"name", "desc",     "author", "copyright", "link",
                                           "time", "keywords", "bounds", "extensions"};
const std::string_view WAYPOINT_NAMES[] = {"ele",  "time",          "magvar", "geoidheight", "name",
                                           "cmt",  "desc",          "src",    "link",        "sym",
                                           "type", "fix",           "sat",    "hdop",        "vdop",
                                           "pdop", "ageofdgpsdata", "dgpsid", "extensions"};
// Shares TrackRank with the track table, so "rtept" and "trkseg" both stand at 8, after
// "extensions" at 7.
const std::string_view ROUTE_NAMES[] = {"name",   "cmt",  "desc",       "src",  "link",
                                        "number", "type", "extensions", "rtept"};
const std::string_view TRACK_NAMES[] = {"name",   "cmt",  "desc",       "src",   "link",
                                        "number", "type", "extensions", "trkseg"};
const std::string_view SEGMENT_NAMES[] = {"trkpt", "extensions"};

// These catch a missing or surplus name, but not two names swapped.
static_assert(std::size(ROOT_NAMES) == ROOT_EXTENSIONS + 1, "a name for every rank");
static_assert(std::size(METADATA_NAMES) == META_EXTENSIONS + 1, "a name for every rank");
static_assert(std::size(WAYPOINT_NAMES) == WPT_EXTENSIONS + 1, "a name for every rank");
static_assert(std::size(ROUTE_NAMES) == TRK_SEGMENT + 1, "a name for every rank");
static_assert(std::size(TRACK_NAMES) == TRK_SEGMENT + 1, "a name for every rank");
static_assert(std::size(SEGMENT_NAMES) == SEG_EXTENSIONS + 1, "a name for every rank");

template <size_t N>
int IndexIn(const std::string_view (&names)[N], std::string_view name)
{
    // The match is exact: a prefixed name such as "brv:name" gives -1.
    const auto found = std::find(std::begin(names), std::end(names), name);
    return found == std::end(names) ? -1 : static_cast<int>(found - std::begin(names));
}

}  // namespace

int Rank(Parent parent, std::string_view name)
{
    switch (parent) {
        case ROOT:
            return IndexIn(ROOT_NAMES, name);
        case METADATA:
            return IndexIn(METADATA_NAMES, name);
        case WAYPOINT:
            return IndexIn(WAYPOINT_NAMES, name);
        case ROUTE:
            return IndexIn(ROUTE_NAMES, name);
        case TRACK:
            return IndexIn(TRACK_NAMES, name);
        case SEGMENT:
            return IndexIn(SEGMENT_NAMES, name);
    }
    return -1;
}

unsigned ExtensionsRank(Parent parent)
{
    // The cast relies on every table holding "extensions"; a -1 would turn into a huge rank.
    return static_cast<unsigned>(Rank(parent, "extensions"));
}

}  // namespace GpxSchemaOrder
