#pragma once

#include <deque>
#include <memory>
#include <string>

#include <tinyxml.h>
#include <boost/shared_ptr.hpp>

#include "gpsdata/GpxRecords.h"
#include "trackbase/KeptElements.h"
#include "trackio/GpxExtensionPrefixes.h"
#include "trackio/GpxPointReader.h"
#include "trackio/TrackLoaderI.h"

class GpxKeptXml;
class GpxPointKeeper;
class OperationProgressI;
class PointExtrasPool;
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

    // What the points keep beyond their values (GpxPointKeeper), by the id each point carries.
    std::shared_ptr<PointExtrasPool> pointExtras;
    // Points whose kept elements found no room in the pool.
    size_t keptLeftOut = 0;
    // Filled by the streaming parser: the root's waypoints and routes as kept GPX 1.1 text, up
    // to as many bytes as a whole document may have; those beyond are counted.
    KeptElements removed;
    size_t waypointsLeftOut = 0;
    size_t routesLeftOut = 0;
    // The writing of kept parts for this document; set with the header.
    std::shared_ptr<const GpxKeptXml> keptXml;

    GpxParsedDocument();
    ~GpxParsedDocument();

    // Loads the whole file, or its first maxBytes bytes, and checks for cancellation while it
    // reads and before it parses. LS_OK; LS_CANCELLED; LS_BAD_FORMAT with the parser's error
    // text or "No gpx tag."
    TrackLoaderI::LoadStatus ParseWhole(const std::wstring& path, long long maxBytes,
                                        OperationProgressI& progress, std::wstring& errorText);
    // Header, metadata, prefixes and the kept parts' writing from the root; the root must be
    // set.
    void ReadRootParts();
    // The points of the next segment: from the queue when streamed, else read from trkseg.
    boost::shared_ptr<TrackData> TakeSegmentPoints(TiXmlElement* trkseg);

private:
    std::shared_ptr<const GpxPointKeeper> m_keeper;
};
