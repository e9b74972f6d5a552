#include "trackio/GpxParsedDocument.h"

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackbase/TrackData.h"

bool GpxParsedDocument::ParseWhole(const std::wstring& path, std::wstring& errorText)
{
    streamed = false;
    streamedSegments.clear();
    if (!TinyXmlHelper::LoadFromFile(document, path.c_str())) {
        errorText = String::Utf8ToLocal(TinyXmlHelper::GetErrorDescription(document));
        return false;
    }
    root = document.FirstChildElement("gpx");
    if (!root) {
        errorText = L"No gpx tag.";
        return false;
    }
    ReadRootParts();
    return true;
}

void GpxParsedDocument::ReadRootParts()
{
    GpxParseHelper::ReadHeader(TiXmlHandle(root), header);
    GpxParseHelper::ReadMetadata(root, metadata, header.version);
    prefixes = GpxExtensionPrefixes::FromHeader(header);
}

boost::shared_ptr<TrackData> GpxParsedDocument::TakeSegmentPoints(TiXmlElement* trkseg)
{
    if (!streamed)
        return GpxPointReader(prefixes).ReadSegment(trkseg);
    boost::shared_ptr<TrackData> data;
    if (!streamedSegments.empty()) {
        data = streamedSegments.front();
        streamedSegments.pop_front();
    }
    return data ? data : boost::shared_ptr<TrackData>(new TrackData);
}
