#pragma once

#include <deque>
#include <memory>
#include <string>

#include <tinyxml.h>
#include <boost/shared_ptr.hpp>

#include "gpsdata/GpxRecords.h"
#include "trackio/GpxExtensionPrefixes.h"
#include "trackio/GpxPointReader.h"
#include "trackio/TrackLoaderI.h"

class OperationProgressI;
class TrackData;

// A GPX document as the loader's track reading needs it: the root element with its "trk"
// elements, the header and metadata, and the points of every "trkseg".
//
// Two ways fill it. ParseWhole loads the whole document as one TinyXML tree and reads each
// segment's points from it on demand. The streaming parser (GpxStreamParser) reads the points
// while it reads the file and keeps, as the tree, the document without its "trkpt", "wpt" and
// "rte" elements; the points of the segments then come from the queue, in document order.
class GpxParsedDocument
{
public:
    TiXmlDocument document;
    TiXmlElement* root = nullptr;
    Gpx::Header header;
    Gpx::Metadata metadata;
    GpxExtensionPrefixes prefixes;
    // Filled by the streaming parser: the points of each "trkseg" below the root's "trk"
    // elements, in document order, null for a segment without points. Unused after ParseWhole.
    std::deque<boost::shared_ptr<TrackData>> streamedSegments;
    bool streamed = false;
    // The "trkpt" elements of the segments read, accepted or not.
    size_t pointsRead = 0;

    // Loads the whole file, or its first maxBytes bytes, and checks for cancellation while it
    // reads and before it parses. LS_OK; LS_CANCELLED; LS_BAD_FORMAT with the parser's error
    // text or "No gpx tag."
    TrackLoaderI::LoadStatus ParseWhole(const std::wstring& path, long long maxBytes,
                                        OperationProgressI& progress, std::wstring& errorText);
    // Header, metadata and prefixes from the root; the root must be set.
    void ReadRootParts();
    // The points of the next segment: from the queue when streamed, else read from trkseg.
    boost::shared_ptr<TrackData> TakeSegmentPoints(TiXmlElement* trkseg);
};
