/*
 * Loads a GPX file along one of two paths that end in the same GpxMain. Load asks the XML helper
 * for a whole tree, which ReadDocument goes through; when the helper hands back bytes instead,
 * GpxWalk steps through them and builds a small tree per element. Both paths share ReadWaypoint,
 * ReadTrackPoint and ChunkedSegment, so a change in how a point is read reaches both. Both read
 * the header first, because its version is passed to the reading of everything after it.
 */
#include "gpsdata/GpxFile.h"

#include <tinyxml.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "external/tinyxmlhelper/XmlElementWalker.h"
#include "gpsdata/GpxParseHelper.h"
#include "gpsdata/GpxReadUtil.h"
#include "gpsdata/GsCacheReader.h"

using namespace Gpx;

namespace {

void ReadTrackPoint(TiXmlHandle element, Version version, Waypoint& point)
{
    WptAttributes attributes;
    if (GpxParseHelper::ReadWptAttr(element, attributes, version))
        point.CreateAttr(attributes);
    // Coordinates that are missing or no number leave 0 behind: a place, but not the point's.
    if (!GpxParseHelper::ReadMainWptAttr(element, point))
        point.valid = false;
}

// A waypoint is a track point that may carry a geocache.
Waypoint ReadWaypoint(TiXmlHandle element, Version version)
{
    Waypoint waypoint;
    ReadTrackPoint(element, version, waypoint);
    GsCache cache;
    if (ReadGsCache(element, cache))
        waypoint.CreateGsCache(cache);
    return waypoint;
}

// Points go into chunks of at most WaypointChunk::MAX_SIZE; the last one is cut to size.
class ChunkedSegment
{
public:
    // Only a reference is kept, so the segment has to outlive this object.
    explicit ChunkedSegment(TrackSegment& segment) : m_segment(segment) {}
    // Hands over the last, partly filled chunk, so the segment is complete only once this object
    // is gone. 2 * MAX_SIZE + 1 points give two full chunks from Add and one chunk of a single
    // point from here; no empty chunk is appended.
    ~ChunkedSegment()
    {
        if (m_chunk.GetCount() > 0)
            m_segment.AppendChunk(std::move(m_chunk));
    }
    // A copy would hand over its own chunk too, and the segment would get those points twice.
    ChunkedSegment(const ChunkedSegment&) = delete;
    ChunkedSegment& operator=(const ChunkedSegment&) = delete;

    void Add(TiXmlHandle trkpt, Version version)
    {
        // The point is in the chunk before it is read, so one with bad coordinates keeps its place
        // in the track, marked as not valid.
        m_chunk.points.emplace_back();
        ReadTrackPoint(trkpt, version, m_chunk.points.back());
        if (m_chunk.GetCount() == WaypointChunk::MAX_SIZE) {
            m_segment.AppendChunk(std::move(m_chunk));
            // A moved-from chunk has no dependable content, so filling starts again with a new
            // one.
            m_chunk = WaypointChunk();
        }
    }

private:
    TrackSegment& m_segment;
    WaypointChunk m_chunk;
};

void ReadSegmentPoints(TiXmlHandle element, Version version, TrackSegment& segment)
{
    ChunkedSegment chunked(segment);
    GpxReadUtil::ForEachChild(element, "trkpt",
                              [&](TiXmlHandle item) { chunked.Add(item, version); });
}

std::unique_ptr<GpxTrack> ReadTrack(TiXmlHandle element, Version version)
{
    auto track = std::make_unique<GpxTrack>();
    track->number = GpxParseHelper::ReadTrackAttr(element, track->attributes, version);
    GpxReadUtil::ForEachChild(element, "trkseg", [&](TiXmlHandle item) {
        // The segment is added before its points are read, so a trkseg without points still gives
        // an empty segment.
        track->segments.push_back(std::make_unique<TrackSegment>());
        ReadSegmentPoints(item, version, *track->segments.back());
    });
    return track;
}

void ReadDocument(TiXmlElement* root, GpxMain& document)
{
    const TiXmlHandle handle(root);
    GpxParseHelper::ReadHeader(handle, document.header);
    const Version version = document.header.version;
    GpxParseHelper::ReadMetadata(root, document.metadata, version);
    GpxReadUtil::ForEachChild(handle, "wpt", [&](TiXmlHandle item) {
        document.waypoints.push_back(ReadWaypoint(item, version));
    });
    GpxReadUtil::ForEachChild(handle, "trk", [&](TiXmlHandle item) {
        document.tracks.push_back(ReadTrack(item, version));
    });
}

std::wstring NotGpxReason(const std::string& rootName)
{
    return L"The file is no GPX document: its root element is \"" + String::Utf8ToLocal(rootName) +
           L"\", not \"gpx\".";
}

// A document of more tags and attributes than one tree of it may have: its waypoints and track
// points are taken one at a time; the rest of the root and of each track, gathered into small
// trees of their own, is read as the whole document would be.
class GpxWalk
{
public:
    explicit GpxWalk(const std::string& bytes) : m_walker(bytes) {}

    // False with the reason when the document cannot be walked.
    bool Read(GpxMain& document, std::wstring& reason)
    {
        TiXmlElement root("");
        // A failed Start is not reported as a wrong root name; walker failures are picked up by
        // the Failed check after the loop.
        if (m_walker.Start(root) && root.ValueStr() != "gpx") {
            reason = NotGpxReason(root.ValueStr());
            return false;
        }
        GpxParseHelper::ReadHeader(TiXmlHandle(&root), document.header);
        m_version = document.header.version;
        std::string name;
        // Gather sets m_reason when the limit is passed, also when called from ReadTrack, and that
        // ends this loop as well.
        while (m_reason.empty() && m_walker.Next(name)) {
            // Routes are skipped rather than gathered, so their points do not use up the limit on
            // gathered nodes.
            if (name == "wpt")
                TakeWaypoint(document);
            else if (name == "trk")
                document.tracks.push_back(ReadTrack());
            else if (name == "rte")
                m_walker.Skip();
            else
                Gather(root);
        }
        // A reason set by Gather takes precedence over a failure of the walker.
        if (m_reason.empty() && m_walker.Failed())
            m_reason = String::Utf8ToLocal(m_walker.GetFailure()) + L".";
        if (!m_reason.empty()) {
            reason = m_reason;
            return false;
        }
        // The metadata can only be read now, since the loop above is what puts its elements under
        // root.
        GpxParseHelper::ReadMetadata(&root, document.metadata, m_version);
        return true;
    }

private:
    void TakeWaypoint(GpxMain& document)
    {
        // This tree is freed on return, so the limit applies to each waypoint alone and its nodes
        // are not added to m_gatheredNodes.
        TiXmlElement wpt("");
        size_t nodes = 0;
        if (m_walker.Take(wpt, XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES, nodes))
            document.waypoints.push_back(ReadWaypoint(TiXmlHandle(&wpt), m_version));
    }

    std::unique_ptr<GpxTrack> ReadTrack()
    {
        auto track = std::make_unique<GpxTrack>();
        TiXmlElement trk("trk");
        std::string name;
        // If Enter returns false, the track is still returned, without segments.
        if (m_walker.Enter()) {
            while (m_reason.empty() && m_walker.Next(name)) {
                if (name != "trkseg") {
                    Gather(trk);
                    continue;
                }
                track->segments.push_back(std::make_unique<TrackSegment>());
                ReadSegment(*track->segments.back());
            }
        }
        // The attributes come from the child elements gathered in trk, so this has to follow the
        // loop.
        track->number =
            GpxParseHelper::ReadTrackAttr(TiXmlHandle(&trk), track->attributes, m_version);
        return track;
    }

    void ReadSegment(TrackSegment& segment)
    {
        ChunkedSegment chunked(segment);
        std::string name;
        if (!m_walker.Enter())
            return;
        // m_reason needs no test here, because nothing in this loop sets it.
        while (m_walker.Next(name)) {
            // A new element per turn keeps just one track point's tree in memory, however long the
            // segment is.
            TiXmlElement trkpt("");
            size_t nodes = 0;
            if (name != "trkpt")
                m_walker.Skip();
            else if (m_walker.Take(trkpt, XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES, nodes))
                chunked.Add(TiXmlHandle(&trkpt), m_version);
        }
    }

    // The element found, kept under parent; all kept together stay within one tree's limit.
    void Gather(TiXmlElement& parent)
    {
        // Owned here until it is linked, so that both early returns free it.
        auto element = std::make_unique<TiXmlElement>("");
        size_t nodes = 0;
        if (!m_walker.Take(*element, XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES, nodes))
            return;
        // The sum runs over the whole document, although each track's tree is freed after use: two
        // tracks that each gather half the limit still pass, a third one fails.
        m_gatheredNodes += nodes;
        if (m_gatheredNodes > XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES) {
            m_reason = L"The document has more than " +
                       std::to_wstring(XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES) +
                       L" tags and attributes besides its waypoints, routes and track points, "
                       L"more than the reader holds.";
            return;
        }
        // LinkEndChild takes ownership of the node, hence the release.
        parent.LinkEndChild(element.release());
    }

    XmlElementWalker m_walker;
    Version m_version = VERSION_NONE;
    size_t m_gatheredNodes = 0;
    std::wstring m_reason;
};

}  // namespace

// With a null document the file is still parsed and its root checked, but nothing is handed out.
bool GpxFile::Load(const std::wstring& path, GpxMain* document)
{
    m_errorDesc.clear();
    // A process-wide switch that parses on other threads read: written only when it differs.
    if (TiXmlBase::IsWhiteSpaceCondensed())
        TiXmlBase::SetCondenseWhiteSpace(false);
    // Parsing has to come after the switch above, because TinyXML applies it while it reads text.
    TiXmlDocument xml;
    std::string walkBytes;
    if (!TinyXmlHelper::LoadFromFileOrWalk(xml, path.c_str(), walkBytes)) {
        m_errorDesc = String::Utf8ToLocal(TinyXmlHelper::GetErrorDescription(xml));
        return false;
    }
    // Bytes handed back mean that there is no whole tree to read, so the walk takes over.
    if (!walkBytes.empty()) {
        // Walking into a local document leaves the caller's untouched when the walk fails halfway.
        GpxMain walked;
        if (!GpxWalk(walkBytes).Read(walked, m_errorDesc))
            return false;
        if (document)
            *document = std::move(walked);
        return true;
    }
    TiXmlElement* root = xml.RootElement();
    // A document without a root element is reported with an empty name.
    if (!root || root->ValueStr() != "gpx") {
        m_errorDesc = NotGpxReason(root ? root->ValueStr() : std::string());
        return false;
    }
    if (document)
        ReadDocument(root, *document);
    return true;
}
