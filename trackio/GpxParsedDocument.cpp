/*
 * Loads a GPX file into a TinyXML tree and hands out its segments' points one segment at a time.
 * ParseWhole reads the bytes, parses them, finds the root and calls ReadRootParts, which prepares
 * what TakeSegmentPoints needs to read points from the tree. When the document was streamed
 * instead, TakeSegmentPoints empties a queue, so it must be called once for each segment, in
 * document order.
 */
#include "trackio/GpxParsedDocument.h"

#include "core/LocalPath.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackData.h"
#include "trackio/GpxByteSource.h"
#include "trackio/GpxKeptXml.h"
#include "trackio/GpxPointKeeper.h"
#include "trackio/OperationProgressI.h"

GpxParsedDocument::GpxParsedDocument() : pointExtras(std::make_shared<PointExtrasPool>()) {}

GpxParsedDocument::~GpxParsedDocument() = default;

TrackLoaderI::LoadStatus GpxParsedDocument::ParseWhole(const std::wstring& path, long long maxBytes,
                                                       OperationProgressI& progress,
                                                       std::wstring& errorText)
{
    // Drops what an earlier streamed reading left, so that TakeSegmentPoints reads from the tree.
    streamed = false;
    streamedSegments.clear();
    std::string bytes;
    GpxByteSource source;
    bool read = source.Open(path, maxBytes);
    if (read)
        bytes.reserve(static_cast<size_t>(source.GetSize()) + 16);
    while (read && source.ReadMore(bytes)) {
        if (progress.IsCancelled())
            return TrackLoaderI::LS_CANCELLED;
    }
    document.SetValue(LocalPath::FromWide(path));
    // A refusal by the source is reported in its own words, ahead of the general error for a file
    // that cannot be opened or read.
    if (!source.GetRefusal().empty()) {
        errorText = String::Utf8ToWide(source.GetRefusal()) + L".";
        return TrackLoaderI::LS_BAD_FORMAT;
    }
    if (!read || source.HasError()) {
        // Recorded in the document, so that a read failure gets its text from the same place as a
        // parse error.
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr,
                          TIXML_ENCODING_UNKNOWN);
    } else if (!progress.IsCancelled()) {
        TinyXmlHelper::ParseBytes(document, bytes);
    }
    // Asked again before the error test, so that a cancelled load is not reported as a bad file.
    if (progress.IsCancelled())
        return TrackLoaderI::LS_CANCELLED;
    if (document.Error()) {
        errorText = String::Utf8ToLocal(TinyXmlHelper::GetErrorDescription(document));
        return TrackLoaderI::LS_BAD_FORMAT;
    }
    root = document.FirstChildElement("gpx");
    if (!root) {
        errorText = L"No gpx tag.";
        return TrackLoaderI::LS_BAD_FORMAT;
    }
    ReadRootParts();
    return TrackLoaderI::LS_OK;
}

void GpxParsedDocument::ReadRootParts()
{
    // The header must come first: the metadata and the kept text depend on its version, and the
    // prefixes on its attributes. The keeper is made last, from the two objects before it.
    GpxParseHelper::ReadHeader(TiXmlHandle(root), header);
    GpxParseHelper::ReadMetadata(root, metadata, header.version);
    prefixes = GpxExtensionPrefixes::FromHeader(header);
    keptXml = std::make_shared<GpxKeptXml>(*root, header.version);
    m_keeper = std::make_shared<GpxPointKeeper>(keptXml, prefixes);
}

boost::shared_ptr<TrackData> GpxParsedDocument::TakeSegmentPoints(TiXmlElement* trkseg)
{
    if (!streamed) {
        // Counted in a pass of its own, so the number does not depend on which points the reader
        // accepts.
        for (TiXmlElement* trkpt = trkseg->FirstChildElement("trkpt"); trkpt;
             trkpt = trkpt->NextSiblingElement("trkpt"))
            ++pointsRead;
        return GpxPointReader(prefixes, m_keeper)
            .ReadSegment(trkseg, pointExtras.get(), &keptLeftOut);
    }
    boost::shared_ptr<TrackData> data;
    if (!streamedSegments.empty()) {
        data = streamedSegments.front();
        streamedSegments.pop_front();
    }
    // A null entry and an exhausted queue both give an empty TrackData, so the caller never
    // receives null from the queue.
    return data ? data : boost::shared_ptr<TrackData>(new TrackData);
}
