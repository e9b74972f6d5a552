#pragma once

#include <tinyxml.h>

#include "gpsdata/GpxRecords.h"
#include "trackbase/TrackInfo.h"

// The tree records a GPX document's parts become when loaded.
namespace GpxRecordConversion {

// The file node: the document's desc, its own name as metadataName (the tree's name stays
// empty), creator, keywords, links, author (e-mail as id@domain) and copyright.
TrackInfo::WholeFile MakeFileRecord(const Gpx::Header& header, const Gpx::Metadata& metadata);

// A folder from a "trk": its name and desc.
TrackInfo::Folder MakeFolderRecord(const Gpx::TrackAttributes& attributes);

// A segment from a "trkseg": name and desc from its "extensions" ("brv:name" before a plain
// "name", "brv:desc" before "desc").
TrackInfo::Segment MakeSegmentRecord(TiXmlElement* trkseg);

}  // namespace GpxRecordConversion
