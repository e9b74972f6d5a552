#pragma once

#include "gpsdata/GpxRecords.h"

class LowLevelXmlWriter;

// The descriptive elements of a GPX 1.1 document written from the Gpx records, in the order
// the schema gives them. Empty texts are left out.
namespace GpxMetadataWriter {

// Nothing when every field is empty: no name, description, author, copyright, links, time,
// keywords, and bounds all 0.
void WriteMetadata(LowLevelXmlWriter& xml, const Gpx::Metadata& metadata);
// The children of a trk before its segments: name, cmt, desc, src, the links, then type.
void WriteTrackAttributes(LowLevelXmlWriter& xml, const Gpx::TrackAttributes& attributes);

}  // namespace GpxMetadataWriter
