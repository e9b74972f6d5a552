/*
 * Builds a synthetic track and wraps the GPX, NMEA, TBV and CSV writers in callables that take a
 * path and return success plus the writer's error text. The GPX saver works from a tree, so the
 * track is first placed in a Tree, once plain and once with kept elements; the other writers take
 * the track data directly. Each save creates a fresh writer, so no writer state passes from one
 * save to the next, while the track and the trees are shared by repeated saves.
 */
#include "TrackWriters.h"

#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackPointEx.h"
#include "trackbase/TrackTree.h"
#include "trackio/CsvTrackWriter.h"
#include "trackio/GpxSchemaOrder.h"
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

    Tree(const boost::shared_ptr<TrackData>& track,
         const TrackInfo::WholeFile& file = TrackInfo::WholeFile(),
         const TrackInfo::Folder& folder = TrackInfo::Folder())
    {
        auto creator = tree.GetCreator();
        TrackInfo::WholeFile named = file;
        named.name = L"Big";
        fileId = creator->AddFile(named);
        TrackInfo::Folder track1 = folder;
        track1.name = L"Track";
        const int folderId = creator->AddFolder(track1, fileId, -1);
        // The id of the new segment ties the points to their place in the tree; the saver later
        // gets the structure and this data set as separate arguments.
        data->Add(creator->AddSegment(TrackInfo::Segment(), folderId, -1), track);
    }
};

// The track with what a read GPX file keeps beside its tracks and values: waypoints, the
// metadata's time and extensions, the track's type, and on every tenth point a name and an
// extension of another namespace.
std::shared_ptr<Tree> KeptTree(const boost::shared_ptr<TrackData>& track)
{
    // Works on a copy, because the extras ids set below would otherwise end up in the track that
    // the other writers share.
    auto points = boost::make_shared<TrackData>(*track);
    auto pool = std::make_shared<PointExtrasPool>();
    // With 1000 points this marks 100 of them: point 0 gets the name P0 and depth 0, point 10 gets
    // P10 and depth 10 % 7 = 3.
    for (size_t i = 0; i < points->points.size(); i += 10) {
        KeptElements kept;
        kept.Add(GpxSchemaOrder::WPT_NAME, "<name>P" + std::to_string(i) + "</name>");
        kept.Add(GpxSchemaOrder::IN_EXTENSIONS,
                 "<ex:depth>" + std::to_string(i % 7) + "</ex:depth>");
        points->points[i].SetExtrasId(pool->Add(std::move(kept)));
    }
    auto parts = std::make_shared<TrackInfo::KeptFileParts>();
    // Binds the prefix used by the raw ex:depth and ex:device texts; without it the saved XML
    // would use an undeclared prefix.
    parts->namespaces = {{"ex", "http://example.org/ex"}};
    parts->document.Add(GpxSchemaOrder::ROOT_WPT,
                        "<wpt lat=\"48.1\" lon=\"11.5\"><name>Start</name></wpt>");
    parts->metadata.Add(GpxSchemaOrder::META_TIME, "<time>2024-05-01T06:00:00Z</time>");
    parts->metadata.Add(GpxSchemaOrder::IN_EXTENSIONS, "<ex:device>Logger</ex:device>");
    // The points hold only ids into this pool, so the pool has to travel with the file for the ids
    // to be resolved.
    parts->points = pool;
    TrackInfo::WholeFile file;
    file.kept = parts;
    TrackInfo::Folder folder;
    auto folderKept = std::make_shared<KeptElements>();
    folderKept->Add(GpxSchemaOrder::TRK_TYPE, "<type>cycling</type>");
    folder.kept = folderKept;
    return std::make_shared<Tree>(points, file, folder);
}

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
    // A failed open skips the save, and the error text is then the one left by the open.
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
    // The header names below follow this order one to one. Elevation has to stay fourth, since the
    // test for a missing elevation looks at cell index 3.
    writer.SetFieldOrder({PFI_DATE_TIME, PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION, PFI_GPS_SPEED,
                          PFI_GPS_HEADING, PFI_VALID});
    bool ok =
        writer.OpenFile(TestFiles::Wide(path)) == CsvTrackWriter::SS_OK &&
        writer.WriteHeader({"time", "lat", "lon", "ele", "v", "c", "ok"}) == CsvTrackWriter::SS_OK;
    // Stops at the first point that fails, so no later write follows the failure.
    for (size_t i = 0; ok && i < track.points.size(); ++i)
        ok = writer.WritePoint(TrackPointEx(track.points[i])) == CsvTrackWriter::SS_OK;
    // The close counts as part of the save: if it fails, the result is a failure even though every
    // point was written. After an earlier error it is not called.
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
        // Longitude comes first, then latitude, then elevation. Elevation climbs from 520 to 549.9
        // over 300 points and starts again; times are one second apart, so no two points share
        // one.
        TrackPoint point(TVector3<double>(11.5 + i * 1e-5, 48.1 + i * 7e-6, 520 + (i % 300) * 0.1),
                         start + TimeSpan::FromSeconds(i));
        point.SetGpsSpeed(3 + (i % 17) * 0.25);
        // Keeps the heading within 0 to 359: point 360 is back at 0.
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
    // The lambdas hold the trees and the track by shared pointer, so a returned writer stays
    // usable after this function ends and after the caller drops its own pointer.
    const auto tree = boost::make_shared<Tree>(track);
    const std::shared_ptr<Tree> kept = KeptTree(track);
    return {
        {"gpx", TFT_GPX, [tree](const std::string& path) { return SaveGpx(*tree, path); }},
        {"gpx-kept", TFT_GPX, [kept](const std::string& path) { return SaveGpx(*kept, path); }},
        {"nmea", TFT_NMEA, [track](const std::string& path) { return SaveNmea(*track, path); }},
        {"tbv", TFT_TBV, [track](const std::string& path) { return SaveTbv(*track, path); }},
        {"csv", TFT_UNKNOWN, [track](const std::string& path) { return SaveCsv(*track, path); }},
    };
}

}  // namespace TrackWriters
