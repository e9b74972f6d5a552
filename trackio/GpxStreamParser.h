#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "trackio/GpxByteSource.h"
#include "trackio/GpxPointCensus.h"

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
// The skeleton scanner is in GpxStreamParser.cpp (what lies around the root in
// GpxStreamProlog.cpp), the segment chunker in GpxSegmentChunker.cpp. The test
// GpxStreaming.GeneratedDocumentsLoadAsTheWholeDocumentDoes holds the two together to the
// whole-document reading: hundreds of generated documents, with and without comments between
// their points, give the same status, error, tree and points as when they are parsed whole.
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

    // The size of the chunks a segment's text is cut into; small sizes let tests and fuzzing
    // put chunk ends everywhere, and below 8 no chunk is cut. Set before parsing; returns the
    // size it replaces.
    static size_t SetChunkBytes(size_t bytes);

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
    bool ReadMore();
    bool Have(size_t at, size_t count);
    bool Find(size_t from, const char* text, size_t& found);
    bool StartsWith(size_t at, const char* text);
    void SkipSpace(size_t& pos);
    void Compact(size_t& pos);
    void Remove(size_t begin, size_t end);
    void AppendToSkeleton(size_t begin, size_t end);
    void CountCrowded(size_t attributes);
    void Refuse(const std::string& reason);
    bool RefuseBeyondLimits();
    bool IsAllSpace(size_t begin, size_t end) const;

    bool ParseProlog(size_t& pos);
    bool ParseDeclaration(size_t& pos);
    bool SkipDoctype(size_t& pos);
    bool ParseRoot(size_t& pos);
    bool ParseEpilog(size_t pos);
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

    // The segment chunker.
    bool CutChunk(size_t& pos);
    bool IsPlausiblePointEnd(size_t end) const;
    void SettleChunks(size_t& pos);

    std::wstring m_path;
    long long m_maxBytes;
    OperationProgressI& m_progress;
    GpxByteSource m_source;
    std::string m_buffer;     // bytes read and not yet compacted away
    long long m_dropped = 0;  // bytes before m_buffer, in the count that chunks are placed by
    size_t m_skeletonFrom = 0;
    std::string m_skeleton;
    // GpxByteSource gives UTF-8, whatever the declaration says.
    const TiXmlEncoding m_encoding = TIXML_ENCODING_UTF8;
    bool m_declared = false;
    XmlInputGuard::MarkupCounts m_attributes;  // the attributes of crowded elements
    size_t m_skeletonNodes = 0;                // tags and attributes kept for the skeleton
    std::wstring m_refusal;
    int m_lastPercent = 5;
    bool m_cancelled = false;
    // The last read the scan asked for met the end of the file.
    bool m_starved = false;
    // Markup began: the file is not all white space.
    bool m_begun = false;
    bool m_rootClosed = false;
    // The elements open around the position, from the root in: "gpx", "trk", "trkseg"; their
    // number is the depth of the position.
    std::vector<std::string> m_open;
    // Where, in the buffer, the innermost piece began that the end of the file cut.
    size_t m_cutAt = std::string::npos;
    // After a chunk that held more than plain points: no chunk is cut before this byte (in
    // m_dropped's count), further on after every such chunk in a row.
    long long m_serialUntil = 0;
    size_t m_irregularRun = 0;
    long long m_searchedTo = 0;  // no likely point end begins before this byte
    size_t m_regularChunks = 0;  // as the pipeline counted them at the last irregular chunk
    GpxParsedDocument* m_document = nullptr;  // while parsing
    std::shared_ptr<const GpxKeptXml> m_keptXml;
    size_t m_keptBytes = 0;  // of waypoints and routes
    GpxPointCensus m_census;
    std::unique_ptr<GpxPointReader> m_pointReader;
    std::unique_ptr<GpxPointPipeline> m_points;
};
