#include "TrackWriters.h"

#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackPointEx.h"
#include "trackbase/TrackTree.h"
#include "trackio/CsvTrackWriter.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/NmeaTrackWriter.h"
#include "trackio/TbvTrackWriter.h"

namespace TrackWriters {

namespace {

// A file with a folder holding the track as its one segment.
struct Tree
{
    TrackTree tree;
    boost::shared_ptr<TrackDataSetImpl> data = boost::make_shared<TrackDataSetImpl>();
    int fileId = 0;

    explicit Tree(const boost::shared_ptr<TrackData>& track)
    {
        auto creator = tree.GetCreator();
        TrackInfo::WholeFile file;
        file.name = L"Big";
        fileId = creator->AddFile(file);
        TrackInfo::Folder folder;
        folder.name = L"Track";
        const int folderId = creator->AddFolder(folder, fileId, -1);
        data->Add(creator->AddSegment(TrackInfo::Segment(), folderId, -1), track);
    }
};

Result SaveGpx(Tree& tree, const std::string& path)
{
    GpxTrackSaver saver;
    const bool ok = saver.SaveTrack(TestFiles::Wide(path), tree.tree.GetReader(), tree.fileId,
                                    tree.data) == TrackSaverI::SS_OK;
    return {ok, saver.GetErrorDesc()};
}

Result SaveNmea(const TrackData& track, const std::string& path)
{
    NmeaTrackWriter writer;
    writer.SetMessageSet(NmeaTrackWriter::MSG_RMC | NmeaTrackWriter::MSG_GGA |
                         NmeaTrackWriter::MSG_GSA);
    const bool ok = writer.OpenFile(TestFiles::Wide(path)) == NmeaTrackWriter::SS_OK &&
                    writer.Save(track) == NmeaTrackWriter::SS_OK;
    return {ok, writer.GetErrorText()};
}

Result SaveTbv(const TrackData& track, const std::string& path)
{
    TbvTrackWriter writer;
    const bool ok = writer.Save(track, TestFiles::Wide(path), true) == TbvTrackWriter::SS_OK;
    return {ok, writer.GetErrorDesc()};
}

Result SaveCsv(const TrackData& track, const std::string& path)
{
    CsvTrackWriter writer;
    writer.SetFieldOrder({PFI_DATE_TIME, PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION, PFI_GPS_SPEED,
                          PFI_GPS_HEADING, PFI_VALID});
    bool ok =
        writer.OpenFile(TestFiles::Wide(path)) == CsvTrackWriter::SS_OK &&
        writer.WriteHeader({"time", "lat", "lon", "ele", "v", "c", "ok"}) == CsvTrackWriter::SS_OK;
    for (size_t i = 0; ok && i < track.points.size(); ++i)
        ok = writer.WritePoint(TrackPointEx(track.points[i])) == CsvTrackWriter::SS_OK;
    ok = ok && writer.CloseFile() == CsvTrackWriter::SS_OK;
    return {ok, writer.GetErrorDesc()};
}

}  // namespace

boost::shared_ptr<TrackData> MakeTrack(int count)
{
    auto track = boost::make_shared<TrackData>();
    track->points.reserve(count);
    const Time start(2024, 5, 1, 6, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        TrackPoint point(TVector3<double>(11.5 + i * 1e-5, 48.1 + i * 7e-6, 520 + (i % 300) * 0.1),
                         start + TimeSpan::FromSeconds(i));
        point.SetGpsSpeed(3 + (i % 17) * 0.25);
        point.SetGpsAzimuth(i % 360);
        point.SetSatInView(4 + i % 9);
        point.SetHdop(0.8 + (i % 10) * 0.1);
        point.SetPosFixType(FIX_3D);
        track->points.push_back(point);
    }
    return track;
}

std::vector<Writer> All(const boost::shared_ptr<TrackData>& track)
{
    const auto tree = boost::make_shared<Tree>(track);
    return {
        {"gpx", TFT_GPX, [tree](const std::string& path) { return SaveGpx(*tree, path); }},
        {"nmea", TFT_NMEA, [track](const std::string& path) { return SaveNmea(*track, path); }},
        {"tbv", TFT_TBV, [track](const std::string& path) { return SaveTbv(*track, path); }},
        {"csv", TFT_UNKNOWN, [track](const std::string& path) { return SaveCsv(*track, path); }},
    };
}

}  // namespace TrackWriters
