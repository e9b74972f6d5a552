#include "trackio/GpxStreamParser.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/String.h"
#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "external/tinyxmlhelper/XmlScanner.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackio/GpxKeptXml.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxPointCensus.h"
#include "trackio/GpxPointKeeper.h"
#include "trackio/GpxPointPipeline.h"
#include "trackio/GpxPointReader.h"
#include "trackio/GpxPointRun.h"
#include "trackio/OperationProgressI.h"

namespace {

GpxStreamParser::Limits limits;

}  // namespace

GpxStreamParser::Limits GpxStreamParser::SetLimits(const Limits& replacing)
{
    const Limits replaced = limits;
    limits = replacing;
    return replaced;
}

GpxStreamParser::GpxStreamParser(const std::wstring& path, long long maxBytes,
                                 OperationProgressI& progress)
    : m_path(path),
      m_maxBytes(maxBytes),
      m_progress(progress),
      m_scan(
          m_source, progress,
          [this] { return !m_cancelled && m_refusal.empty() && !RefuseBeyondLimits(); },
          [this](const std::string& reason) { Refuse(reason); }),
      m_prolog(m_scan, m_source)
{}

GpxStreamParser::~GpxStreamParser() = default;

GpxStreamParser::Result GpxStreamParser::Parse(GpxParsedDocument& document)
{
    m_document = &document;
    size_t pos = 0;
    const bool parsed =
        m_source.Open(m_path, m_maxBytes) && TakeCensus() && ParseProlog(pos) && ParseRoot(pos) &&
        m_prolog.ReadEpilog(pos) && !m_source.HasNul() && !m_source.HasError() &&
        (!m_points || m_points->Finish(document.streamedSegments)) && FinishSkeleton(document);
    RefuseBeyondLimits();  // the last points may have gone beyond it after the last read
    if (!m_refusal.empty())
        return REFUSED;
    if (IsCancelled())
        return CANCELLED;
    if (parsed)
        return PARSED;
    return IsCut() ? FinishCut(document) : NOT_STREAMABLE;
}

// The points the file holds at most are known before any is read: too many are refused at once,
// and each segment gets its room in one piece (GpxPointPipeline::SetSegmentSizes).
bool GpxStreamParser::TakeCensus()
{
    m_census = GpxPointCensus::Take(m_path, m_source.GetSize(),
                                    [this] { return m_progress.IsCancelled(); });
    if (!m_census.complete) {
        m_cancelled = m_progress.IsCancelled();
        return false;
    }
    if (m_census.total > limits.points)
        Refuse(TooManyPoints());
    return m_refusal.empty();
}

std::string GpxStreamParser::TooManyPoints()
{
    return "The file holds more than " + std::to_string(limits.points) +
           " track points, the most a load holds in memory";
}

// A file of nothing but white space holds no document to cut.
bool GpxStreamParser::IsCut() const
{
    return m_scan.IsStarved() && m_prolog.HasMarkup() && !m_rootClosed && !m_source.HasError();
}

// The skeleton up to the cut, with the open elements closed after it, and the points read whole.
GpxStreamParser::Result GpxStreamParser::FinishCut(GpxParsedDocument& document)
{
    if (m_open.empty() || m_cutAt == std::string::npos)
        return CUT;
    AppendToSkeleton(m_skeletonFrom,
                     std::max(m_skeletonFrom, std::min(m_cutAt, m_scan.Bytes().size())));
    m_scan.Release();
    for (auto name = m_open.rbegin(); name != m_open.rend(); ++name)
        m_skeleton += "</" + *name + ">";
    const bool read = m_points->Finish(document.streamedSegments) && ParseSkeleton(document);
    if (!m_refusal.empty())
        return REFUSED;
    if (IsCancelled())
        return CANCELLED;
    return read ? CUT : NOT_STREAMABLE;
}

// ---- the skeleton's share of the bytes ----

// Drops what lies before pos from the buffer, after giving the skeleton its share.
void GpxStreamParser::Compact(size_t& pos)
{
    if (pos < GpxByteSource::BLOCK_SIZE)
        return;
    AppendToSkeleton(m_skeletonFrom, pos);
    m_scan.Drop(pos);
    m_skeletonFrom = 0;
}

// Leaves the bytes from begin to end out of the skeleton.
void GpxStreamParser::Remove(size_t begin, size_t end)
{
    AppendToSkeleton(m_skeletonFrom, begin);
    m_skeletonFrom = end;
}

// The skeleton is parsed whole at the end: it keeps to the size of a whole document, counted
// as its '<' and '=' (an upper bound of its tags and attributes).
void GpxStreamParser::AppendToSkeleton(size_t begin, size_t end)
{
    const std::string& bytes = m_scan.Bytes();
    m_skeletonNodes += static_cast<size_t>(std::count_if(
        bytes.data() + begin, bytes.data() + end, [](char c) { return c == '<' || c == '='; }));
    m_skeleton.append(bytes, begin, end - begin);
    if (m_skeletonNodes > XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES) {
        Refuse("The document has more than " +
               std::to_string(XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES) +
               " tags and attributes besides its track points, more than the reader holds");
    } else if (m_skeleton.size() > limits.heldBytes) {
        Refuse("The document has more than " + std::to_string(limits.heldBytes) +
               " bytes besides its track points, waypoints and routes, more than the reader "
               "holds");
    }
}

void GpxStreamParser::CountCrowded(size_t attributes)
{
    if (attributes == 0)
        return;  // what was counted so far is checked already: most points have no crowded tag
    m_attributes.crowdedAttributes += attributes;
    if (const std::string* beyond = XmlInputGuard::LimitExceeded(m_attributes))
        Refuse(*beyond);
}

// The first reason stays.
void GpxStreamParser::Refuse(const std::string& reason)
{
    if (m_refusal.empty())
        m_refusal = String::Utf8ToWide(reason) + L".";
}

// The buffer holds at most the piece being read and the block before it.
bool GpxStreamParser::RefuseBeyondLimits()
{
    if (m_points && m_points->IsBeyondPointLimit()) {
        Refuse(TooManyPoints());
    } else if (m_scan.Bytes().size() > limits.heldBytes + 2 * GpxByteSource::BLOCK_SIZE) {
        Refuse("The document holds an element, a text or a comment of more than " +
               std::to_string(limits.heldBytes) + " bytes, more than the reader holds at once");
    }
    return !m_refusal.empty();
}

// ---- document level ----

bool GpxStreamParser::ParseProlog(size_t& pos)
{
    std::string refusal;
    const bool read = m_prolog.ReadProlog(pos, refusal);
    if (!refusal.empty())
        Refuse(refusal);
    return read;
}

bool GpxStreamParser::ParseRoot(size_t& pos)
{
    std::string name;
    size_t tagEnd = 0;
    bool empty = false;
    size_t attributes = 0;
    if (!ScanStartTag(pos, name, tagEnd, empty, attributes) || name != "gpx" ||
        !ReadHeader(pos, tagEnd, empty))
        return false;
    CountCrowded(attributes);
    pos = tagEnd;
    if (empty) {
        m_rootClosed = true;
        return true;
    }
    m_open.push_back(name);
    m_rootClosed = ParseContent(IN_ROOT, name, pos);
    return m_rootClosed;
}

// The root's attributes give the version and the extension prefixes the points need.
bool GpxStreamParser::ReadHeader(size_t at, size_t tagEnd, bool empty)
{
    std::string tag = m_scan.Bytes().substr(at, tagEnd - at);
    if (!empty)
        tag.insert(tag.size() - 1, "/");
    TiXmlElement root("");
    if (root.Parse(tag.c_str(), nullptr, m_encoding) != tag.c_str() + tag.size())
        return false;
    Gpx::Header header;
    GpxParseHelper::ReadHeader(TiXmlHandle(&root), header);
    const GpxExtensionPrefixes prefixes = GpxExtensionPrefixes::FromHeader(header);
    m_keptXml = std::make_shared<GpxKeptXml>(root, header.version);
    m_pointReader = std::make_unique<GpxPointReader>(
        prefixes, std::make_shared<GpxPointKeeper>(m_keptXml, prefixes));
    m_points = std::make_unique<GpxPointPipeline>(*m_pointReader, m_encoding, m_source.GetSize(),
                                                  limits.points, m_document->pointExtras.get());
    m_points->SetSegmentSizes(std::move(m_census.segments));
    return true;
}

// ---- element level ----

bool GpxStreamParser::ParseContent(Level level, const std::string& name, size_t& pos)
{
    if (ParsePieces(level, "</" + name + ">", pos))
        return true;
    // The innermost level notes first: pos is where the piece began that it could not read.
    if (m_cutAt == std::string::npos)
        m_cutAt = pos;
    return false;
}

// The element's content up to its end tag, piece by piece.
bool GpxStreamParser::ParsePieces(Level level, const std::string& endTag, size_t& pos)
{
    for (;;) {
        Compact(pos);
        if (level == IN_SEGMENT && !m_points->HasIrregularChunk() && CutChunk(pos))
            continue;
        // Whatever comes now is read here, after every chunk before it is known to hold
        // plain points only.
        SettleChunks(pos);
        size_t open = 0;
        if (!m_scan.Find(pos, "<", open))
            return false;
        // White space alone between two points is a blank text the parser drops anyway;
        // leaving it out keeps the skeleton small.
        if (level == IN_SEGMENT && m_scan.IsAllSpace(pos, open))
            Remove(pos, open);
        pos = open;
        if (m_scan.StartsWith(pos, "</")) {
            if (!m_scan.StartsWith(pos, endTag.c_str()))
                return false;
            pos += endTag.size();
            return true;
        }
        if (!ParseChild(level, pos))
            return false;
    }
}

bool GpxStreamParser::ParseChild(Level level, size_t& pos)
{
    std::string name;
    size_t tagEnd = 0;
    bool empty = false;
    if (!m_scan.Have(pos, 2) ||
        !XmlScanner::IsNameStart(static_cast<unsigned char>(m_scan.Bytes()[pos + 1])))
        return ScanCommentOrCdata(pos, pos);
    size_t attributes = 0;
    if (level == IN_SEGMENT && IsPointStart(pos)) {
        name = "trkpt";  // its start tag is scanned with the rest of it
    } else {
        if (!ScanStartTag(pos, name, tagEnd, empty, attributes))
            return false;
        if ((level == IN_ROOT && name == "trk") || (level == IN_TRACK && name == "trkseg"))
            return ParseTrackOrSegment(level, pos);
    }
    size_t end = 0;
    if (!ScanElement(pos, name, end))
        return false;
    if (level == IN_SEGMENT && name == "trkpt") {
        m_points->AddPoint(m_scan.Bytes().data() + pos, end - pos, m_scan.FileOffset(end));
        Remove(pos, end);
    } else if (level == IN_ROOT && (name == "wpt" || name == "rte")) {
        TiXmlElement element("");
        if (!ParseRemovedElement(pos, end, element))
            return false;
        KeepRemoved(element, name == "wpt");
        Remove(pos, end);
    }
    pos = end;
    return true;
}

// A "trkpt" start tag at pos, known by its first bytes.
bool GpxStreamParser::IsPointStart(size_t pos)
{
    if (!m_scan.Have(pos, 7))
        return false;
    const std::string& bytes = m_scan.Bytes();
    return GpxPointRun::StartsPoint(bytes.data() + pos, bytes.data() + bytes.size());
}

bool GpxStreamParser::ParseTrackOrSegment(Level level, size_t& pos)
{
    std::string name;
    size_t tagEnd = 0;
    bool empty = false;
    size_t attributes = 0;
    ScanStartTag(pos, name, tagEnd, empty, attributes);
    CountCrowded(attributes);
    pos = tagEnd;
    const bool segment = level == IN_TRACK;
    if (segment)
        m_points->BeginSegment();
    if (empty)
        return true;
    m_open.push_back(name);
    if (!ParseContent(segment ? IN_SEGMENT : IN_TRACK, name, pos))
        return false;
    m_open.pop_back();
    return true;
}

// Runs a scan of the buffer from at, reading more of the file while the scan needs it.
template <class Scan>
bool GpxStreamParser::ScanWithMore(size_t at, size_t& end, Scan scan)
{
    const std::string& bytes = m_scan.Bytes();
    for (;;) {
        m_scan.ClearStarved();
        const char* data = bytes.data();
        const char* after = nullptr;
        switch (scan(data + at, data + bytes.size(), after)) {
            case XmlScanner::COMPLETE:
                end = static_cast<size_t>(after - data);
                return true;
            case XmlScanner::UNSUPPORTED:
            case XmlScanner::TOO_MANY_NODES:
                return false;
            case XmlScanner::TOO_MANY_ATTRIBUTES: {
                XmlInputGuard::MarkupCounts counts;
                counts.mostAttributes = XmlInputGuard::MAX_ATTRIBUTES + 1;
                Refuse(*XmlInputGuard::LimitExceeded(counts));
                return false;
            }
            case XmlScanner::INCOMPLETE: {
                // At least double what the scan saw (or read to the end), so that a long
                // element is scanned again a few times only.
                const size_t wanted = 2 * std::max<size_t>(bytes.size() - at, 1);
                bool more = false;
                while (bytes.size() - at < wanted && m_scan.ReadMore())
                    more = true;
                if (!more)
                    return false;
            }
        }
    }
}

bool GpxStreamParser::ScanStartTag(size_t at, std::string& name, size_t& end, bool& empty,
                                   size_t& attributes)
{
    return ScanWithMore(at, end, [&](const char* begin, const char* stop, const char*& after) {
        std::string_view found;
        const XmlScanner::Result result =
            XmlScanner::StartTag(begin, stop, found, empty, attributes, after);
        name.assign(found.data(), found.size());
        return result;
    });
}

// Counts the attributes of crowded elements in it, once it is whole. The scan stops at the
// limit of tags and attributes that the element's name allows, so that one huge element is not
// scanned from its start again for every block read.
bool GpxStreamParser::ScanElement(size_t at, const std::string& name, size_t& end)
{
    const size_t maxDepth = XmlInputGuard::MAX_ELEMENT_DEPTH - m_open.size();
    const size_t maxNodes = NodeLimit(name);
    XmlInputGuard::MarkupCounts counts;
    const bool scanned =
        ScanWithMore(at, end, [&](const char* begin, const char* stop, const char*& after) {
            const XmlScanner::Result result =
                XmlScanner::Element(begin, stop, maxDepth, maxNodes, counts, after);
            if (result == XmlScanner::TOO_MANY_NODES) {
                Refuse((name == "trkpt" ? std::string("A track point")
                                        : "An element \"" + name + "\"") +
                       " holds more than " + std::to_string(maxNodes) + " tags and attributes");
            }
            return result;
        });
    if (scanned)
        CountCrowded(counts.crowdedAttributes);
    return scanned && m_refusal.empty();
}

// A point is parsed as a tree of its own on a worker, several at a time; a waypoint or a route
// on this thread, one at a time; anything else joins the skeleton.
size_t GpxStreamParser::NodeLimit(const std::string& name) const
{
    if (name == "trkpt")
        return MAX_POINT_NODES;
    if (name == "wpt" || name == "rte")
        return XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES;
    return XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES -
           std::min(m_skeletonNodes, XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES);
}

bool GpxStreamParser::ScanCommentOrCdata(size_t at, size_t& end)
{
    return ScanWithMore(at, end, &XmlScanner::CommentOrCdata);
}

bool GpxStreamParser::ParseRemovedElement(size_t begin, size_t end, TiXmlElement& element)
{
    const char* start = m_scan.Bytes().c_str() + begin;
    return element.Parse(start, nullptr, m_encoding) == start + (end - begin);
}

void GpxStreamParser::KeepRemoved(const TiXmlElement& element, bool waypoint)
{
    if (m_keptBytes > limits.heldBytes) {
        ++(waypoint ? m_document->waypointsLeftOut : m_document->routesLeftOut);
        return;
    }
    const std::string text =
        m_keptXml->Converted(element, waypoint ? GpxSchemaOrder::WAYPOINT : GpxSchemaOrder::ROUTE);
    m_keptBytes += text.size();
    m_document->removed.Add(waypoint ? GpxSchemaOrder::ROOT_WPT : GpxSchemaOrder::ROOT_RTE, text);
}

// ---- the skeleton ----

bool GpxStreamParser::FinishSkeleton(GpxParsedDocument& document)
{
    AppendToSkeleton(m_skeletonFrom, m_scan.Bytes().size());
    m_scan.Release();
    return ParseSkeleton(document);
}

bool GpxStreamParser::ParseSkeleton(GpxParsedDocument& document)
{
    if (!m_refusal.empty())
        return false;
    if (m_progress.IsCancelled()) {
        m_cancelled = true;
        return false;
    }
    document.document.Parse(m_skeleton.c_str(), nullptr, m_encoding);
    std::string().swap(m_skeleton);
    if (document.document.Error())
        return false;
    document.root = document.document.FirstChildElement("gpx");
    if (!document.root)
        return false;
    size_t segments = 0;
    for (TiXmlElement* trk = document.root->FirstChildElement("trk"); trk;
         trk = trk->NextSiblingElement("trk")) {
        for (TiXmlElement* seg = trk->FirstChildElement("trkseg"); seg;
             seg = seg->NextSiblingElement("trkseg"))
            ++segments;
    }
    if (segments != document.streamedSegments.size())
        return false;
    document.ReadRootParts();
    document.streamed = true;
    document.pointsRead = m_points ? m_points->PointsRead() : 0;
    document.keptLeftOut = m_points ? m_points->KeptLeftOut() : 0;
    return true;
}

// ---- the chunks of a segment ----

// Hands the pipeline a chunk from pos up to the last likely point end within the chunk size,
// unread; false when there is none or chunks wait after an irregular one.
bool GpxStreamParser::CutChunk(size_t& pos)
{
    if (m_chunker.Waits(m_scan.Dropped() + static_cast<long long>(pos)))
        return false;
    m_scan.Have(pos, GpxSegmentChunker::ChunkBytes() + 1);  // at the end of the file, what there is
    const size_t end = m_chunker.FindChunkEnd(m_scan.Bytes(), pos, m_scan.Dropped());
    if (end == std::string::npos)
        return false;
    m_points->AddChunk(m_scan.Bytes().data() + pos, end - pos,
                       m_scan.Dropped() + static_cast<long long>(pos), m_scan.FileOffset(end),
                       XmlInputGuard::MAX_ELEMENT_DEPTH - m_open.size(), MAX_POINT_NODES);
    Remove(pos, end);
    pos = end;
    return true;
}

// Once every chunk cut is known to hold plain points, nothing changes. Else the bytes from where
// the regular run of the first irregular chunk ended are put back before pos (the chunks are cut
// back to back, each from where the last ended), for this scanner to read element by element.
void GpxStreamParser::SettleChunks(size_t& pos)
{
    std::string replay;
    const long long resume = m_points->SettleChunks(replay);
    if (resume < 0)
        return;
    AppendToSkeleton(m_skeletonFrom, pos);  // nothing since the last chunk was cut
    m_scan.Replace(pos, replay, resume);
    m_skeletonFrom = 0;
    m_chunker.AfterReplay(resume, m_points->RegularChunks());
}
