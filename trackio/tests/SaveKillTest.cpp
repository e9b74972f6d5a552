// A save killed at any moment must leave the target either as the complete old file or as the
// complete new one. A child process saves a large track over a good file and is killed with
// SIGKILL at moments spread over the whole save; after each kill the target is compared byte
// for byte with both.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "TrackWriters.h"
#include "core/TnvHash.h"
#include "gpsdata/GpxTrackWriter.h"
#include "gpsdata/NmeaTrackWriter.h"
#include "gpsdata/RawTrackSupport.h"
#include "gpsdata/Track.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestPaths.h"
#include "update/UpdateFolder.h"
#include "update/UpdateRecord.h"
#include "update/UpdateScript.h"

namespace {

using Clock = std::chrono::steady_clock;
using TrackWriters::Save;

const int kKills = 60;

// Large enough that a save takes a good fraction of a second, so kills land inside it. The
// sanitizer build writes several times slower and gets a smaller track.
boost::shared_ptr<TrackData> BigTrack()
{
    return TrackWriters::MakeTrack(BuiltWithSanitizer() ? 8000 : 40000);
}

// The points as the GPS data library holds them, repeated: a raw record is a tenth of a GPX
// point's text and quick to write, and a save that ends before the first kill proves nothing.
boost::shared_ptr<GpsPoints> AsGpsPoints(const TrackData& track, int copies)
{
    auto points = boost::make_shared<GpsPoints>();
    points->reserve(track.points.size() * copies);
    for (int copy = 0; copy < copies; ++copy) {
        for (const TrackPoint& point : track.points)
            points->emplace_back(point.position.x, point.position.y, point.position.z, point.time,
                                 1);
    }
    return points;
}

TrackWriters::Result SavePim(TrackWriter& writer, const TrackFormat& format,
                             const Pim::Track& track, const std::string& path)
{
    TrackWriters::Result result;
    result.ok = writer.Write(TestFiles::Wide(path), format, track) == TrackConvTask::DONE;
    return result;
}

// An update of many files, so that its ready record and the updater's instructions take a
// while to write, as a long track does.
UpdateManifest BigUpdate(int files)
{
    UpdateManifest update;
    update.name = L"Brenvolt 1.12.126";
    update.version = Version(1, 12, 126);
    const std::string digest = TnvHash::Sha256("installer");
    for (int i = 0; i < files; ++i)
        update.files.push_back({"Setup-part-" + std::to_string(i) + ".run", 1000 + i, digest});
    return update;
}

// The update library's two files, saved as the library saves them. Their texts are made
// before the child starts: made in the child they would fill most of its run, and the kills
// would land while nothing is written yet.
void AddUpdateWriters(std::vector<TrackWriters::Writer>& writers)
{
    const UpdateManifest update = BigUpdate(BuiltWithSanitizer() ? 40000 : 200000);
    UpdateScript script;
    script.update = update;
    script.downloadFolder = L"/home/user/.local/share/Update/0123/";
    script.programFolder = L"/opt/Brenvolt/";
    script.programName = L"Brenvolt";
    script.processId = 4321;
    const std::pair<const char*, std::string> texts[] = {
        {"update-record", UpdateRecord::Write(update)},
        {"update-script", UpdateScriptText(script)}};
    for (const auto& [name, made] : texts) {
        const auto text = boost::make_shared<const std::string>(made);
        writers.push_back({name, TFT_UNKNOWN, [text](const std::string& path) {
                               TrackWriters::Result result;
                               result.ok =
                                   UpdateFolder::SaveAtomically(TestFiles::Wide(path), *text);
                               return result;
                           }});
    }
}

// The track file library's writers, the GPS data library's raw dump and its own writers.
std::vector<TrackWriters::Writer> KillTestWriters(const boost::shared_ptr<TrackData>& track)
{
    std::vector<TrackWriters::Writer> writers = TrackWriters::All(track);
    const boost::shared_ptr<GpsPoints> points = AsGpsPoints(*track, 10);
    writers.push_back({"raw", TFT_UNKNOWN, [points](const std::string& path) {
                           TrackWriters::Result result;
                           result.ok = RawTrackSupport::Save(*points, TestFiles::Wide(path));
                           return result;
                       }});
    // Text writers like those of the track file library: the track once is enough.
    auto pimTrack = boost::make_shared<Pim::Track>();
    pimTrack->SetPoints(*AsGpsPoints(*track, 1));
    writers.push_back({"pim-gpx", TFT_UNKNOWN, [pimTrack](const std::string& path) {
                           GpxTrackWriter writer;
                           return SavePim(writer, TrackFormats::GpxXml(), *pimTrack, path);
                       }});
    writers.push_back({"pim-pmgntrk", TFT_UNKNOWN, [pimTrack](const std::string& path) {
                           Pim::NmeaTrackWriter writer;
                           return SavePim(writer, TrackFormats::MagellanSd(), *pimTrack, path);
                       }});
    AddUpdateWriters(writers);
    return writers;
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
        _exit(save(path).ok ? 0 : 1);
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
    for (const TrackWriters::Writer& writer : KillTestWriters(BigTrack())) {
        SCOPED_TRACE(writer.name);
        const std::string reference = TestPaths::MakeTempDir() + "/new";
        ASSERT_TRUE(writer.save(reference).ok);
        const std::string newFile = TestFiles::Read(reference);
        const std::string oldFile = "the user's previous file\r\n" + std::string(4096, 'x');

        const std::string folder = TestPaths::MakeTempDir();
        const std::string target = folder + "/track";
        bool completed = false;
        const Clock::duration whole =
            SaveInChild(writer.save, target, Clock::duration::max(), &completed);
        ASSERT_TRUE(completed);
        ASSERT_EQ(TestFiles::Read(target), newFile);

        int keptOld = 0, gotNew = 0, partialLeftovers = 0, kills = 0;
        // The last delay that kept the old file and the first that gave the new one: the
        // writing lies between them.
        Clock::duration lastOld = Clock::duration::zero(), firstNew = whole * 11 / 10;
        const auto killAfter = [&](Clock::duration delay) {
            TestFiles::Write(target, oldFile);
            SaveInChild(writer.save, target, delay, &completed);
            const std::string after = TestFiles::Read(target);
            if (after == oldFile) {
                ++keptOld;
                lastOld = std::max(lastOld, std::min(delay, firstNew));
            } else if (after == newFile) {
                ++gotNew;
                firstNew = std::min(firstNew, delay);
            } else {
                ADD_FAILURE() << "kill " << kills << " left " << after.size()
                              << " bytes, neither the " << oldFile.size() << " old nor the "
                              << newFile.size() << " new";
            }
            ++kills;
            partialLeftovers += RemoveLeftovers(folder, "track").partial ? 1 : 0;
        };
        // From the start to a little past the end of an undisturbed save.
        for (int i = 0; i < kKills; ++i)
            killAfter(
                std::chrono::duration_cast<Clock::duration>(whole * (i + 0.5) * 1.1 / kKills));
        // Saves vary in length on a busy machine, so a sweep can miss the writing: sweep again
        // around the last kill that kept the old file and the first that gave the new one. The
        // two often meet, so the sweep reaches a third of a save back, where the writing lies,
        // and a little forward.
        for (int round = 0; round < 5 && partialLeftovers == 0; ++round) {
            const Clock::duration from = std::max(Clock::duration::zero(), lastOld - whole / 3);
            const Clock::duration span = firstNew + whole / 10 - from;
            for (int i = 0; i < kKills; ++i)
                killAfter(from +
                          std::chrono::duration_cast<Clock::duration>(span * (i + 0.5) / kKills));
        }
        EXPECT_EQ(keptOld + gotNew, kills);
        // Kills landed while the new file was being written, not only before or after.
        EXPECT_GT(partialLeftovers, 0) << keptOld << " old, " << gotNew << " new";
    }
}

}  // namespace
