#pragma once

#include "trackio/GpxStreamParser.h"
#include "trackio/TrackLoaderI.h"

class GpxParsedDocument;
class TiXmlElement;

// Reads the tracks of a GPX 1.0 or 1.1 document: one file node, one folder per "trk", one
// segment per "trkseg" that has points, with the points' values from GPX and from the own,
// Garmin TrackPointExtension and Garmin GpxExtensions elements. Waypoints and routes are not
// read as tracks: with the metadata, the tracks' and the points' elements the program does not
// read, they are kept in the records (TrackInfo::KeptFileParts, PointExtras) to be written back.
// The document is read as a stream, so the memory it takes is that of its points, at most
// GpxStreamParser::MAX_POINTS of them (1 GiB). Documents that would keep the XML parser busy for
// minutes or take gigabytes, and documents that only the whole-document parse reads and that are
// larger than MAX_WHOLE_DOCUMENT_SIZE, are refused with a reason (6), and nothing beyond the size
// the file had when the load began is read. A file that ends before its document does gives the
// tracks read whole before the cut (LS_CUT_OFF, CUT_OFF_REASON), or CUT_OFF_REASON as the reason
// of a bad format when the cut left no point; it is never read whole instead.
//
// Progress: 5 before parsing, up to 40 while parsing, 40 + 60 x i / n before track i, 100 at
// the end; cancellation is seen while reading (once per block), before the parser runs on
// what was read, and between tracks.
class GpxTrackLoader : public TrackLoaderI
{
public:
    // The most bytes our writer puts into one track point: every value at its widest, with the
    // indentation (a test holds the writer to it).
    static constexpr long long MAX_WRITTEN_POINT_BYTES = 640;
    // 10 GiB: the largest file read; LoadManager::Verify refuses larger ones at once. Our writer
    // makes no larger file of the most points a load holds, so every file it wrote opens again;
    // below this size, a file is refused by its points or by what it holds at once.
    static constexpr long long MAX_FILE_SIZE =
        MAX_WRITTEN_POINT_BYTES * static_cast<long long>(GpxStreamParser::MAX_POINTS);
    // 100 MB: the largest document read whole, as one tree of the XML parser, which takes many
    // times the file's size; only documents that cannot be streamed are.
    static constexpr long long MAX_WHOLE_DOCUMENT_SIZE = GpxStreamParser::MAX_HELD_BYTES;

    static const wchar_t* const CUT_OFF_REASON;

    // Without streaming every document is loaded whole, as one tree (for comparisons).
    explicit GpxTrackLoader(bool streaming = true) : m_streaming(streaming) {}

    std::string GetDefaultExt() const override { return "gpx"; }
    // True when the head holds "<gpx".
    bool Sniff(const char* head, int length) const override;

    // TinyXML keeps white space only while its process-wide switch says so. Call this once at
    // start-up, before any thread loads a file: the loader never touches the switch, so that
    // no parse on another thread sees it change.
    static void PrepareXmlParser();

protected:
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;

private:
    LoadStatus ReadCutTracks(GpxParsedDocument& document, TrackTreeCreatorI& creator,
                             TrackDataSetI& dataSet, OperationProgressI& progress);
    LoadStatus ReadTracks(GpxParsedDocument& document, TrackTreeCreatorI& creator,
                          TrackDataSetI& dataSet, OperationProgressI& progress);
    // One folder with the segments that hold points; accepted grows by their points.
    bool ReadTrack(GpxParsedDocument& document, TiXmlElement* trk, int fileId,
                   TrackTreeCreatorI& creator, TrackDataSetI& dataSet, size_t& accepted);

    bool m_streaming;
};
