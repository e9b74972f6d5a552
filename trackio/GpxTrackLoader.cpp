#include "trackio/GpxTrackLoader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gpsdata/GpxParseHelper.h"
#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetI.h"
#include "trackbase/TrackTreeCreatorI.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxRecordConversion.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/OperationProgressI.h"

bool GpxTrackLoader::Sniff(const char* head, int length) const
{
    static const char marker[] = "<gpx";
    const char* end = head + length;
    return std::search(head, end, marker, marker + 4) != end;
}

void GpxTrackLoader::PrepareXmlParser()
{
    TiXmlBase::SetCondenseWhiteSpace(false);
}

TrackLoaderI::LoadStatus GpxTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    progress->SetPercent(5);
    auto document = std::make_unique<GpxParsedDocument>();
    const GpxStreamParser::Result streamed =
        m_streaming ? GpxStreamParser(path, *progress).Parse(*document)
                    : GpxStreamParser::NOT_STREAMABLE;
    if (streamed == GpxStreamParser::CANCELLED)
        return LS_CANCELLED;
    if (streamed == GpxStreamParser::NOT_STREAMABLE) {
        // Malformed or unusual documents take the whole-document way, which gives the parser's
        // own error text. A fresh document drops whatever was streamed before.
        document = std::make_unique<GpxParsedDocument>();
        std::wstring errorText;
        if (!document->ParseWhole(path, errorText)) {
            SetErrorDesc(errorText);
            return LS_BAD_FORMAT;
        }
    }
    progress->SetPercent(40);
    return ReadTracks(*document, *creator, *dataSet, *progress);
}

TrackLoaderI::LoadStatus GpxTrackLoader::ReadTracks(GpxParsedDocument& document,
                                                    TrackTreeCreatorI& creator,
                                                    TrackDataSetI& dataSet,
                                                    OperationProgressI& progress)
{
    std::vector<TiXmlElement*> tracks;
    for (TiXmlElement* trk = document.root->FirstChildElement("trk"); trk;
         trk = trk->NextSiblingElement("trk"))
        tracks.push_back(trk);
    if (tracks.empty())
        return LS_NO_TRACK;
    const int fileId =
        creator.AddFile(GpxRecordConversion::MakeFileRecord(document.header, document.metadata));
    bool anySegment = false;
    for (size_t i = 0; i < tracks.size(); ++i) {
        progress.SetPercent(40.0 + 60.0 * static_cast<double>(i) / tracks.size());
        if (progress.IsCancelled())
            return LS_CANCELLED;
        anySegment = ReadTrack(document, tracks[i], fileId, creator, dataSet) || anySegment;
    }
    progress.SetPercent(100);
    return anySegment ? LS_OK : LS_NO_TRACK;
}

bool GpxTrackLoader::ReadTrack(GpxParsedDocument& document, TiXmlElement* trk, int fileId,
                               TrackTreeCreatorI& creator, TrackDataSetI& dataSet)
{
    Gpx::TrackAttributes attributes;
    GpxParseHelper::ReadTrackAttr(TiXmlHandle(trk), attributes, document.header.version);
    const int folderId =
        creator.AddFolder(GpxRecordConversion::MakeFolderRecord(attributes), fileId, -1);
    bool anySegment = false;
    for (TiXmlElement* trkseg = trk->FirstChildElement("trkseg"); trkseg;
         trkseg = trkseg->NextSiblingElement("trkseg")) {
        boost::shared_ptr<TrackData> data = document.TakeSegmentPoints(trkseg);
        if (data->points.empty())
            continue;
        const int segmentId =
            creator.AddSegment(GpxRecordConversion::MakeSegmentRecord(trkseg), folderId, -1);
        dataSet.Add(segmentId, data);
        anySegment = true;
    }
    return anySegment;
}
