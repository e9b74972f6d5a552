/*
 * Deep-copies a document by making a new GpxTrack for each one held, because the unique_ptr list
 * cannot be copied as it stands.
 */
#include "gpsdata/GpxMain.h"

namespace Gpx {

// A new member has to be added to this list too, or copies will lack it.
GpxMain::GpxMain(const GpxMain& other)
    : header(other.header),
      metadata(other.metadata),
      waypoints(other.waypoints),
      routes(other.routes),
      extra(other.extra)
{
    for (const auto& track : other.tracks)
        tracks.push_back(std::make_unique<GpxTrack>(*track));
}

GpxMain& GpxMain::operator=(const GpxMain& other)
{
    // The copy is complete before it is moved in, so one that throws leaves the target unchanged.
    if (this != &other)
        *this = GpxMain(other);
    return *this;
}

}  // namespace Gpx
