#pragma once

#include <memory>

#include <tinyxml.h>

#include "gpsdata/GpxRecords.h"
#include "trackbase/TrackInfo.h"

class GpxKeptXml;
class GpxParsedDocument;

// The tree records a GPX document's parts become when loaded.
namespace GpxRecordConversion {

// The file node: the document's desc, its own name as metadataName (the tree's name stays
// empty), creator, keywords, links, author (e-mail as id@domain) and copyright.
TrackInfo::WholeFile MakeFileRecord(const Gpx::Header& header, const Gpx::Metadata& metadata);
// What the document keeps beyond the file record's fields and its tracks
// (TrackInfo::KeptFileParts), but for what its points keep and leave out, which is known once
// the tracks are read.
std::shared_ptr<TrackInfo::KeptFileParts> MakeKeptFileParts(const GpxParsedDocument& document);
// The file record with those parts.
TrackInfo::WholeFile MakeFileRecord(const GpxParsedDocument& document,
                                    std::shared_ptr<const TrackInfo::KeptFileParts> kept);

// A folder from a "trk": its name and desc, and what else it says (comment, source, links,
// number, type, extensions).
TrackInfo::Folder MakeFolderRecord(const Gpx::TrackAttributes& attributes, const TiXmlElement& trk,
                                   const GpxKeptXml& xml);

// A segment from a "trkseg": name and desc from its "extensions" ("brv:name" before a plain
// "name", "brv:desc" before "desc"), and its other extensions kept.
TrackInfo::Segment MakeSegmentRecord(const TiXmlElement& trkseg, const GpxKeptXml& xml);

}  // namespace GpxRecordConversion
