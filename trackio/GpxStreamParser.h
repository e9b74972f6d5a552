#pragma once

#include <memory>
#include <string>

#include <tinyxml.h>

#include "trackio/GpxByteSource.h"

class GpxParsedDocument;
class GpxPointReader;
class GpxPointPipeline;
class OperationProgressI;

// Reads a GPX document as a stream, without ever holding the whole document as one tree: the
// points of every "trkseg" are parsed element by element (TinyXML on each "trkpt") while the
// file is read, and the rest of the document, less its "trkpt", "wpt" and "rte" elements, is
// kept as a small skeleton that TinyXML parses at the end. The track reading then works on
// the skeleton exactly as on the whole document.
//
// The scanner accepts a plain subset of XML (elements with quoted attributes, text, comments,
// CDATA, an XML declaration before the root) in which it finds the same element boundaries as
// TinyXML, and every removed element must parse on its own to exactly its boundaries. Anything
// else, malformed or unusual, answers NOT_STREAMABLE, and the caller loads the whole document
// instead, which gives the parser's own error for a broken file.
//
// Progress goes from 5 to 40 with the bytes read; cancellation is checked once per block.
class GpxStreamParser
{
public:
    enum Result
    {
        PARSED,
        CANCELLED,
        NOT_STREAMABLE
    };

    GpxStreamParser(const std::wstring& path, OperationProgressI& progress);
    ~GpxStreamParser();

    Result Parse(GpxParsedDocument& document);

private:
    enum Level
    {
        IN_ROOT,
        IN_TRACK,
        IN_SEGMENT
    };

    bool ReadMore();
    bool Have(size_t at, size_t count);
    bool Find(size_t from, const char* text, size_t& found);
    bool StartsWith(size_t at, const char* text);
    void SkipSpace(size_t& pos);
    void Compact(size_t& pos);
    void Remove(size_t begin, size_t end);
    bool IsAllSpace(size_t begin, size_t end) const;

    bool ParseProlog(size_t& pos);
    bool ParseDeclaration(size_t& pos);
    bool ParseRoot(size_t& pos);
    bool ParseEpilog(size_t pos);
    bool ReadHeader(size_t at, size_t tagEnd, bool empty);
    bool ParseContent(Level level, const std::string& name, size_t& pos);
    bool ParseChild(Level level, size_t& pos);
    bool ParseTrackOrSegment(Level level, size_t& pos);
    bool ScanStartTag(size_t at, std::string& name, size_t& end, bool& empty);
    bool ScanElement(size_t at, size_t& end);
    bool ScanCommentOrCdata(size_t at, size_t& end);
    template <class Scan>
    bool ScanWithMore(size_t at, size_t& end, Scan scan);
    bool ParseRemovedElement(size_t begin, size_t end, TiXmlElement& element);
    bool FinishSkeleton(GpxParsedDocument& document);

    std::wstring m_path;
    OperationProgressI& m_progress;
    GpxByteSource m_source;
    std::string m_buffer;  // bytes read and not yet compacted away
    size_t m_skeletonFrom = 0;
    std::string m_skeleton;
    TiXmlEncoding m_encoding = TIXML_ENCODING_UNKNOWN;
    size_t m_depth = 0;
    int m_lastPercent = 5;
    bool m_cancelled = false;
    std::unique_ptr<GpxPointReader> m_pointReader;
    std::unique_ptr<GpxPointPipeline> m_points;
};
