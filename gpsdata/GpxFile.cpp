#include "gpsdata/GpxFile.h"

#include <tinyxml.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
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
void ReadSegmentPoints(TiXmlHandle element, Version version, TrackSegment& segment)
{
    WaypointChunk chunk;
    GpxReadUtil::ForEachChild(element, "trkpt", [&](TiXmlHandle item) {
        chunk.points.emplace_back();
        ReadTrackPoint(item, version, chunk.points.back());
        if (chunk.GetCount() == WaypointChunk::MAX_SIZE) {
            segment.AppendChunk(std::move(chunk));
            chunk = WaypointChunk();
        }
    });
    if (chunk.GetCount() > 0)
        segment.AppendChunk(std::move(chunk));
}

std::unique_ptr<GpxTrack> ReadTrack(TiXmlHandle element, Version version)
{
    auto track = std::make_unique<GpxTrack>();
    track->number = GpxParseHelper::ReadTrackAttr(element, track->attributes, version);
    GpxReadUtil::ForEachChild(element, "trkseg", [&](TiXmlHandle item) {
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

}  // namespace

bool GpxFile::Load(const std::wstring& path, GpxMain* document)
{
    m_errorDesc.clear();
    // A process-wide switch that parses on other threads read: written only when it differs.
    if (TiXmlBase::IsWhiteSpaceCondensed())
        TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument xml;
    if (!TinyXmlHelper::LoadFromFile(xml, path.c_str())) {
        m_errorDesc = String::Utf8ToLocal(TinyXmlHelper::GetErrorDescription(xml));
        return false;
    }
    TiXmlElement* root = xml.RootElement();
    if (!root || root->ValueStr() != "gpx") {
        const std::string found = root ? root->ValueStr() : std::string();
        m_errorDesc = L"The file is no GPX document: its root element is \"" +
                      String::Utf8ToLocal(found) + L"\", not \"gpx\".";
        return false;
    }
    if (document)
        ReadDocument(root, *document);
    return true;
}
