// A save killed at any moment must leave the target either as the complete old file or as the
// complete new one. A child process saves a large track over a good file and is killed with
// SIGKILL at moments spread over the whole save; after each kill the target is compared byte
// for byte with both.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "gpsdata/RawTrackSupport.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackPointEx.h"
#include "trackbase/TrackTree.h"
#include "trackio/CsvTrackWriter.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/NmeaTrackWriter.h"
#include "trackio/TbvTrackWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using Save = std::function<bool(const std::string& path)>;

const int kKills = 60;

// Large enough that a save takes a good fraction of a second, so kills land inside it. The
// sanitizer build writes several times slower and gets a smaller track.
boost::shared_ptr<TrackData> BigTrack()
{
    const int count = BuiltWithSanitizer() ? 8000 : 40000;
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

struct Writer
{
    const char* name;
    Save save;
};

// The same points as the GPS data library holds them.
boost::shared_ptr<GpsPoints> AsGpsPoints(const TrackData& track)
{
    auto points = boost::make_shared<GpsPoints>();
    for (const TrackPoint& point : track.points)
        points->emplace_back(point.position.x, point.position.y, point.position.z, point.time, 1);
    return points;
}

std::vector<Writer> Writers(const boost::shared_ptr<TrackData>& track,
                            const boost::shared_ptr<Tree>& tree)
{
    const boost::shared_ptr<GpsPoints> points = AsGpsPoints(*track);
    return {
        {"gpx",
         [tree](const std::string& path) {
             GpxTrackSaver saver;
             return saver.SaveTrack(TestFiles::Wide(path), tree->tree.GetReader(), tree->fileId,
                                    tree->data) == TrackSaverI::SS_OK;
         }},
        {"nmea",
         [track](const std::string& path) {
             NmeaTrackWriter writer;
             writer.SetMessageSet(NmeaTrackWriter::MSG_RMC | NmeaTrackWriter::MSG_GGA |
                                  NmeaTrackWriter::MSG_GSA);
             return writer.OpenFile(TestFiles::Wide(path)) == NmeaTrackWriter::SS_OK &&
                    writer.Save(*track) == NmeaTrackWriter::SS_OK;
         }},
        {"tbv",
         [track](const std::string& path) {
             TbvTrackWriter writer;
             return writer.Save(*track, TestFiles::Wide(path), true) == TbvTrackWriter::SS_OK;
         }},
        {"csv",
         [track](const std::string& path) {
             CsvTrackWriter writer;
             writer.SetFieldOrder({PFI_DATE_TIME, PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION,
                                   PFI_GPS_SPEED, PFI_GPS_HEADING, PFI_VALID});
             bool ok = writer.OpenFile(TestFiles::Wide(path)) == CsvTrackWriter::SS_OK &&
                       writer.WriteHeader({"time", "lat", "lon", "ele", "v", "c", "ok"}) ==
                           CsvTrackWriter::SS_OK;
             for (size_t i = 0; ok && i < track->points.size(); ++i)
                 ok = writer.WritePoint(TrackPointEx(track->points[i])) == CsvTrackWriter::SS_OK;
             return ok && writer.CloseFile() == CsvTrackWriter::SS_OK;
         }},
        {"raw",
         [points](const std::string& path) {
             return RawTrackSupport::Save(*points, TestFiles::Wide(path));
         }},
    };
}

// Starts a child that saves to the path, and kills it after the delay unless it ended before.
// Returns how long the child ran.
Clock::duration SaveInChild(const Save& save, const std::string& path, Clock::duration delay,
                            bool* completed)
{
    *completed = false;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        // Never go on to kill: a pid of -1 would signal every process of the user.
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return Clock::duration();
    }
    if (child == 0)
        _exit(save(path) ? 0 : 1);
    if (delay != Clock::duration::max()) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    *completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return Clock::now() - start;
}

// Files the killed saves left beside the target: how many, and whether any holds data.
struct Leftovers
{
    int files = 0;
    bool partial = false;
};

Leftovers RemoveLeftovers(const std::string& folder, const std::string& keep)
{
    Leftovers found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() == keep)
            continue;
        ++found.files;
        found.partial = found.partial || entry.file_size() > 0;
        std::filesystem::remove(entry.path());
    }
    return found;
}

TEST(SaveKill, TargetIsTheOldOrTheNewFileAfterEveryKill)
{
    const boost::shared_ptr<TrackData> track = BigTrack();
    const auto tree = boost::make_shared<Tree>(track);
    for (const Writer& writer : Writers(track, tree)) {
        SCOPED_TRACE(writer.name);
        const std::string reference = TestPaths::MakeTempDir() + "/new";
        ASSERT_TRUE(writer.save(reference));
        const std::string newFile = TestFiles::Read(reference);
        const std::string oldFile = "the user's previous file\r\n" + std::string(4096, 'x');

        const std::string folder = TestPaths::MakeTempDir();
        const std::string target = folder + "/track";
        bool completed = false;
        const Clock::duration whole =
            SaveInChild(writer.save, target, Clock::duration::max(), &completed);
        ASSERT_TRUE(completed);
        ASSERT_EQ(TestFiles::Read(target), newFile);

        int keptOld = 0, gotNew = 0, partialLeftovers = 0;
        for (int i = 0; i < kKills; ++i) {
            TestFiles::Write(target, oldFile);
            // From the start to a little past the end of an undisturbed save.
            const auto delay = whole * (i + 0.5) * 1.1 / kKills;
            SaveInChild(writer.save, target, std::chrono::duration_cast<Clock::duration>(delay),
                        &completed);
            const std::string after = TestFiles::Read(target);
            if (after == oldFile) {
                ++keptOld;
            } else if (after == newFile) {
                ++gotNew;
            } else {
                ADD_FAILURE() << "kill " << i << " left " << after.size() << " bytes, neither the "
                              << oldFile.size() << " old nor the " << newFile.size() << " new";
            }
            partialLeftovers += RemoveLeftovers(folder, "track").partial ? 1 : 0;
        }
        EXPECT_EQ(keptOld + gotNew, kKills);
        // Kills landed while the new file was being written, not only before or after.
        EXPECT_GT(partialLeftovers, 0) << keptOld << " old, " << gotNew << " new";
    }
}

}  // namespace
