/*
 * Turns a GPX file into a tree of file, folder and segment records, with the points of each
 * segment handed to the data set under that segment's id. Load tries the streaming parse first and
 * falls back to a whole-document parse where streaming does not apply; both fill a
 * GpxParsedDocument, which ReadTracks then walks. A file cut short goes through ReadCutTracks,
 * which reuses ReadTracks and replaces its outcome with one that names the cut. Failures found
 * here leave their reason through SetErrorDesc before the status is returned, while cancellation
 * returns without one.
 */
#include "trackio/GpxTrackLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/LocalPath.h"
#include "core/String.h"
#include "gpsdata/GpxParseHelper.h"
#include "trackbase/PointExtras.h"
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
    // The range stops at marker + 4 to leave out the literal's closing NUL, so "<gpx>" and "<gpx
    // version" both match. A head shorter than four bytes, or one that ends inside the marker,
    // gives false.
    return std::search(head, end, marker, marker + 4) != end;
}

void GpxTrackLoader::PrepareXmlParser()
{
    // TinyXML condenses by default, which would shrink each run of white space in kept text to a
    // single blank.
    TiXmlBase::SetCondenseWhiteSpace(false);
}

TrackLoaderI::LoadStatus GpxTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    progress->SetPercent(5);
    // The file is measured once: the load reads no further, however the file grows meanwhile.
    struct stat info;
    // When stat fails, the size becomes MAX_FILE_SIZE, which passes the check below, so the load
    // goes on to the parser instead of claiming the file is too large.
    const long long size =
        ::stat(LocalPath::FromWide(path).c_str(), &info) == 0 ? info.st_size : MAX_FILE_SIZE;
    if (size > MAX_FILE_SIZE) {
        SetErrorDesc(L"The file is larger than " + std::to_wstring(MAX_FILE_SIZE) +
                     L" bytes, the most a GPX file may have.");
        return LS_TOO_LARGE;
    }
    auto document = std::make_unique<GpxParsedDocument>();
    GpxStreamParser streamParser(path, size, *progress);
    // With streaming off, the result is NOT_STREAMABLE from the start, so such a load takes the
    // same fallback and meets the same whole-document size limit.
    const GpxStreamParser::Result streamed =
        m_streaming ? streamParser.Parse(*document) : GpxStreamParser::NOT_STREAMABLE;
    if (streamed == GpxStreamParser::CANCELLED)
        return LS_CANCELLED;
    if (streamed == GpxStreamParser::REFUSED) {
        SetErrorDesc(streamParser.GetRefusal());
        return LS_BAD_FORMAT;
    }
    if (streamed == GpxStreamParser::CUT)
        return ReadCutTracks(*document, *creator, *dataSet, *progress);
    if (streamed == GpxStreamParser::NOT_STREAMABLE && size > MAX_WHOLE_DOCUMENT_SIZE) {
        SetErrorDesc(
            L"The document is malformed, or holds what only a whole-document read "
            L"takes (a processing instruction, a document type with declarations of its "
            L"own, a NUL byte), and documents are read whole up to " +
            std::to_wstring(MAX_WHOLE_DOCUMENT_SIZE) + L" bytes only.");
        return LS_BAD_FORMAT;
    }
    if (streamed == GpxStreamParser::NOT_STREAMABLE) {
        // Malformed or unusual documents take the whole-document way, which gives the parser's
        // own error text. A fresh document drops whatever was streamed before.
        document = std::make_unique<GpxParsedDocument>();
        std::wstring errorText;
        const LoadStatus parsed = document->ParseWhole(path, size, *progress, errorText);
        if (parsed != LS_OK) {
            SetErrorDesc(errorText);
            return parsed;
        }
    }
    progress->SetPercent(40);
    return ReadTracks(*document, *creator, *dataSet, *progress);
}

// The tracks before the cut, when it left any points; else the cut is the reason the file has
// none.
TrackLoaderI::LoadStatus GpxTrackLoader::ReadCutTracks(GpxParsedDocument& document,
                                                       TrackTreeCreatorI& creator,
                                                       TrackDataSetI& dataSet,
                                                       OperationProgressI& progress)
{
    progress.SetPercent(40);
    const bool anyPoint =
        std::any_of(document.streamedSegments.begin(), document.streamedSegments.end(),
                    [](const boost::shared_ptr<TrackData>& points) {
                        return points && !points->points.empty();
                    });
    // The root is tested first because a cut before the root element leaves none, and ReadTracks
    // uses it unchecked. LS_NO_TRACK here ends as LS_BAD_FORMAT below.
    const LoadStatus read =
        document.root && anyPoint ? ReadTracks(document, creator, dataSet, progress) : LS_NO_TRACK;
    // Set after ReadTracks, so that the cut is the last reason given even when ReadTracks found
    // its own, such as points without a position.
    SetErrorDesc(CUT_OFF_REASON);
    if (read == LS_OK)
        return LS_CUT_OFF;
    return read == LS_CANCELLED ? LS_CANCELLED : LS_BAD_FORMAT;
}

const wchar_t* const GpxTrackLoader::CUT_OFF_REASON =
    L"The file ends before its GPX document does (it may be cut off).";

TrackLoaderI::LoadStatus GpxTrackLoader::ReadTracks(GpxParsedDocument& document,
                                                    TrackTreeCreatorI& creator,
                                                    TrackDataSetI& dataSet,
                                                    OperationProgressI& progress)
{
    std::vector<TiXmlElement*> tracks;
    // The tracks are collected first because the progress steps need their number, and a document
    // without any returns before the creator is touched.
    for (TiXmlElement* trk = document.root->FirstChildElement("trk"); trk;
         trk = trk->NextSiblingElement("trk"))
        tracks.push_back(trk);
    if (tracks.empty()) {
        SetErrorDesc(
            L"The document holds no track (\"trk\" element); its waypoints and routes "
            L"are not read.");
        return LS_NO_TRACK;
    }
    // How many points no segment holds is known once every track is read: the record's kept
    // parts, the loader's own until it returns, learn it then.
    const std::shared_ptr<TrackInfo::KeptFileParts> kept =
        GpxRecordConversion::MakeKeptFileParts(document);
    const int fileId = creator.AddFile(GpxRecordConversion::MakeFileRecord(document, kept));
    bool anySegment = false;
    size_t accepted = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // With four tracks this reports 40, 55, 70 and 85.
        progress.SetPercent(40.0 + 60.0 * static_cast<double>(i) / tracks.size());
        if (progress.IsCancelled())
            return LS_CANCELLED;
        // ReadTrack stands left of the || so that it runs for every track; the other way round,
        // the first track with a segment would stop all later ones from being read.
        anySegment =
            ReadTrack(document, tracks[i], fileId, creator, dataSet, accepted) || anySegment;
    }
    // With 100 points read and 97 accepted, 3 are recorded as left out. The difference is
    // unsigned, so accepted must not exceed pointsRead.
    kept->pointsLeftOut = document.pointsRead - accepted;
    kept->pointExtrasLeftOut = document.keptLeftOut;
    if (document.pointExtras->GetCount() > 0)
        kept->points = document.pointExtras;
    progress.SetPercent(100);
    if (anySegment)
        return LS_OK;
    SetErrorDesc(document.pointsRead == 0
                     ? std::wstring(L"Its tracks hold no track points.")
                     : L"None of its " + std::to_wstring(document.pointsRead) +
                           L" track points has a position (a point at 0\u00B0, 0\u00B0 is left "
                           L"out: receivers write it while they have no fix).");
    return LS_NO_TRACK;
}

bool GpxTrackLoader::ReadTrack(GpxParsedDocument& document, TiXmlElement* trk, int fileId,
                               TrackTreeCreatorI& creator, TrackDataSetI& dataSet, size_t& accepted)
{
    Gpx::TrackAttributes attributes;
    GpxParseHelper::ReadTrackAttr(TiXmlHandle(trk), attributes, document.header.version);
    // The folder is added before any segment is looked at, so a track without points still gets
    // one.
    const int folderId = creator.AddFolder(
        GpxRecordConversion::MakeFolderRecord(attributes, *trk, *document.keptXml), fileId, -1);
    bool anySegment = false;
    for (TiXmlElement* trkseg = trk->FirstChildElement("trkseg"); trkseg;
         trkseg = trkseg->NextSiblingElement("trkseg")) {
        boost::shared_ptr<TrackData> data = document.TakeSegmentPoints(trkseg);
        accepted += data->points.size();
        if (data->points.empty())
            continue;
        const int segmentId = creator.AddSegment(
            GpxRecordConversion::MakeSegmentRecord(*trkseg, *document.keptXml), folderId, -1);
        // The data is filed under the id AddSegment returned, so the record has to be created
        // first.
        dataSet.Add(segmentId, data);
        anySegment = true;
    }
    return anySegment;
}
