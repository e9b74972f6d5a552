#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "trackio/GpxByteSource.h"
#include "trackio/GpxPointCensus.h"
#include "trackio/GpxScanBuffer.h"
#include "trackio/GpxSegmentChunker.h"
#include "trackio/GpxStreamProlog.h"

class GpxKeptXml;
class GpxParsedDocument;
class GpxPointReader;
class GpxPointPipeline;
class OperationProgressI;

// Reads a GPX document as a stream, without ever holding the whole document as one tree: the
// points of every "trkseg" are read element by element while the file is read, straight from
// their text (GpxPointText) or, when a point holds what that reading leaves alone, by TinyXML;
// the rest of the document, less its "trkpt", "wpt" and "rte" elements, is kept as a small
// skeleton that TinyXML parses at the end. The track reading then works on
// the skeleton exactly as on the whole document.
//
// The scanner accepts a plain subset of XML (elements with quoted attributes, text, comments,
// CDATA, a byte order mark, an XML declaration and a document type declaration without internal
// subset before the root) in which it finds the same
// element boundaries as TinyXML, and every removed element must parse on its own to exactly its
// boundaries. Anything else, malformed or unusual, answers NOT_STREAMABLE, and the caller loads
// the whole document instead, which gives the parser's own error for a broken file.
//
// What would cost TinyXML minutes or gigabytes is REFUSED, with the reason, as soon as it is
// seen: an element with too many attributes, too many attributes in crowded elements, a
// skeleton or a waypoint or route of more tags and attributes than a whole document may have,
// a track point of more than MAX_POINT_NODES. So is a UTF-16 file, and one whose encoding
// cannot be read (GpxByteSource). The memory of a parse is
// that of its points, at most Limits::points of them, and of the bytes it holds at once, at most
// Limits::heldBytes for the skeleton and as much for the piece of the document being read (an
// element read whole, a text, a comment): beyond either, the file is REFUSED too. The points
// are counted before the parse (GpxPointCensus): a file of more is refused before any is read,
// and each segment's points take their room at once, never a copy of it grown by doubling.
//
// In a segment, the parser cuts the text into chunks of whole points after a "</trkpt>" found
// from the chunk's far end, and the point pipeline's workers find the points in them; where a
// chunk holds more than plain points, the parser goes back to where they end and reads on by
// itself (GpxPointPipeline::SettleChunks), so the result is the same as reading point by point.
//
// Nothing beyond maxBytes is read, however the file grows: the file ends there. A file that ends
// before the root element does is CUT, when the scan stopped for want of bytes, not for what it
// read. Progress goes from 5 to 40 with the bytes read; cancellation is checked once per block.
//
// The bytes come through a GpxScanBuffer; what lies around the root is read by GpxStreamProlog,
// and where chunks end is GpxSegmentChunker's to say. The test
// GpxStreaming.GeneratedDocumentsLoadAsTheWholeDocumentDoes holds the scanner and the chunks
// together to the whole-document reading: hundreds of generated documents, with and without
// comments between their points, give the same status, error, tree and points as when they are
// parsed whole.
class GpxStreamParser
{
public:
    enum Result
    {
        PARSED,
        CANCELLED,
        NOT_STREAMABLE,
        REFUSED,
        // The file ends inside the document (a logger that lost power leaves that, or a tail of
        // NUL bytes). The document then holds what came before the cut, closed there: every
        // point read whole, and the elements read whole. No root when the cut came before it.
        CUT
    };

    GpxStreamParser(const std::wstring& path, long long maxBytes, OperationProgressI& progress);
    ~GpxStreamParser();

    Result Parse(GpxParsedDocument& document);
    // Why the document was REFUSED.
    const std::wstring& GetRefusal() const { return m_refusal; }

    // The size of the chunks a segment's text is cut into (GpxSegmentChunker::SetChunkBytes).
    static size_t SetChunkBytes(size_t bytes) { return GpxSegmentChunker::SetChunkBytes(bytes); }

    // Track points: 64 bytes each, 1 GiB in all.
    static constexpr size_t MAX_POINTS = size_t(1) << 24;
    // As much as a document that is parsed whole may have.
    static constexpr size_t MAX_HELD_BYTES = 104857600;

    struct Limits
    {
        size_t points = MAX_POINTS;
        size_t heldBytes = MAX_HELD_BYTES;
    };
    // Other limits, for tests, which cannot afford files of millions of points; set before
    // parsing, returns the limits they replace.
    static Limits SetLimits(const Limits& limits);

private:
    // No real track point comes near this many tags and attributes.
    static const size_t MAX_POINT_NODES = 10000;

    enum Level
    {
        IN_ROOT,
        IN_TRACK,
        IN_SEGMENT
    };

    bool TakeCensus();
    static std::string TooManyPoints();
    bool IsCancelled() const { return m_cancelled || m_scan.IsCancelled(); }
    void Compact(size_t& pos);
    void Remove(size_t begin, size_t end);
    void AppendToSkeleton(size_t begin, size_t end);
    void CountCrowded(size_t attributes);
    void Refuse(const std::string& reason);
    bool RefuseBeyondLimits();

    bool ParseProlog(size_t& pos);
    bool ParseRoot(size_t& pos);
    bool ReadHeader(size_t at, size_t tagEnd, bool empty);
    bool ParseContent(Level level, const std::string& name, size_t& pos);
    bool ParsePieces(Level level, const std::string& endTag, size_t& pos);
    bool ParseChild(Level level, size_t& pos);
    bool IsPointStart(size_t pos);
    bool ParseTrackOrSegment(Level level, size_t& pos);
    bool ScanStartTag(size_t at, std::string& name, size_t& end, bool& empty, size_t& attributes);
    bool ScanElement(size_t at, const std::string& name, size_t& end);
    size_t NodeLimit(const std::string& name) const;
    bool ScanCommentOrCdata(size_t at, size_t& end);
    template <class Scan>
    bool ScanWithMore(size_t at, size_t& end, Scan scan);
    bool ParseRemovedElement(size_t begin, size_t end, TiXmlElement& element);
    // Keeps a waypoint or route of the root, as long as the kept text stays within the bytes
    // held; counts it otherwise.
    void KeepRemoved(const TiXmlElement& element, bool waypoint);
    bool FinishSkeleton(GpxParsedDocument& document);
    bool ParseSkeleton(GpxParsedDocument& document);

    // The end of the file.
    bool IsCut() const;
    Result FinishCut(GpxParsedDocument& document);

    // The chunks of a segment.
    bool CutChunk(size_t& pos);
    void SettleChunks(size_t& pos);

    std::wstring m_path;
    long long m_maxBytes;
    OperationProgressI& m_progress;
    GpxByteSource m_source;
    GpxScanBuffer m_scan;
    GpxStreamProlog m_prolog;
    GpxSegmentChunker m_chunker;
    size_t m_skeletonFrom = 0;
    std::string m_skeleton;
    // GpxByteSource gives UTF-8, whatever the declaration says.
    const TiXmlEncoding m_encoding = TIXML_ENCODING_UTF8;
    XmlInputGuard::MarkupCounts m_attributes;  // the attributes of crowded elements
    size_t m_skeletonNodes = 0;                // tags and attributes kept for the skeleton
    std::wstring m_refusal;
    bool m_cancelled = false;  // while the points were counted or the skeleton was parsed
    bool m_rootClosed = false;
    // The elements open around the position, from the root in: "gpx", "trk", "trkseg"; their
    // number is the depth of the position.
    std::vector<std::string> m_open;
    // Where, in the buffer, the innermost piece began that the end of the file cut.
    size_t m_cutAt = std::string::npos;
    GpxParsedDocument* m_document = nullptr;  // while parsing
    std::shared_ptr<const GpxKeptXml> m_keptXml;
    size_t m_keptBytes = 0;  // of waypoints and routes
    GpxPointCensus m_census;
    std::unique_ptr<GpxPointReader> m_pointReader;
    std::unique_ptr<GpxPointPipeline> m_points;
};
