// What every writer promises about the file it replaces, held by one table over all of them.
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "ReaderContract.h"
#include "TestFiles.h"
#include "TrackWriters.h"
#include "core/String.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestPaths.h"
#include "trackio/CsvFields.h"
#include "trackio/LoadManager.h"

namespace {

const int kPoints = 1000;

// What the writer writes for the track, saved to a plain new file.
std::string Reference(const TrackWriters::Writer& writer)
{
    const std::string path = TestPaths::MakeTempDir() + "/reference";
    EXPECT_TRUE(writer.save(path).ok) << writer.name;
    return TestFiles::Read(path);
}

}  // namespace

// A write that fails half-way (the process may not grow a file past 4 KB, as on a full disk)
// is reported, and the file that was there before is kept whole, with nothing left beside it.
TEST(TrackWriters, AFailedSaveKeepsTheOldFile)
{
    for (const TrackWriters::Writer& writer : TrackWriters::All(TrackWriters::MakeTrack(kPoints))) {
        const std::string folder = TestPaths::MakeTempDir();
        const std::string target = folder + "/old." + writer.name;
        TestFiles::Write(target, "old content");
        TrackWriters::Result result;
        {
            FileSizeLimit limit(4096);
            result = writer.save(target);
        }
        EXPECT_FALSE(result.ok) << writer.name;
        EXPECT_FALSE(result.error.empty()) << writer.name;
        EXPECT_EQ(TestFiles::Read(target), "old content") << writer.name;
        EXPECT_EQ(TestFiles::ListFolder(folder), "old." + std::string(writer.name) + ";");
    }
}

// A save through a link into another folder replaces the file the link leads to and keeps
// that file's permissions; the link stays. A link that leads nowhere gets nothing written.
TEST(TrackWriters, ASaveThroughALinkKeepsTheLink)
{
    for (const TrackWriters::Writer& writer : TrackWriters::All(TrackWriters::MakeTrack(kPoints))) {
        SCOPED_TRACE(writer.name);
        const std::string root = TestPaths::MakeTempDir();
        ASSERT_EQ(::mkdir((root + "/links").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root + "/real").c_str(), 0755), 0);
        TestFiles::Write(root + "/real/track", "old content");
        ASSERT_EQ(::chmod((root + "/real/track").c_str(), 0640), 0);
        ASSERT_EQ(::symlink("../real/track", (root + "/links/track").c_str()), 0);
        ASSERT_EQ(::symlink("../real/gone", (root + "/links/dangling").c_str()), 0);

        const TrackWriters::Result saved = writer.save(root + "/links/track");
        EXPECT_TRUE(saved.ok) << String::WideToUtf8(saved.error);
        EXPECT_EQ(TestFiles::LinkText(root + "/links/track"), "../real/track");
        // Compared whole, without printing whole files on a failure.
        EXPECT_TRUE(TestFiles::Read(root + "/real/track") == Reference(writer));
        struct stat info;
        ASSERT_EQ(::stat((root + "/real/track").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);

        const TrackWriters::Result refused = writer.save(root + "/links/dangling");
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.error.find(L"leads to no file"), std::wstring::npos)
            << String::WideToUtf8(refused.error);
        EXPECT_EQ(TestFiles::LinkText(root + "/links/dangling"), "../real/gone");
        EXPECT_EQ(TestFiles::ListFolder(root + "/links"), "dangling;track;");
        EXPECT_EQ(TestFiles::ListFolder(root + "/real"), "track;");
    }
}

// A name with bytes that are no UTF-8 is saved under itself and read back from there; the file
// whose name shows the same (with U+FFFD in their place) is never touched.
TEST(TrackWriters, ANameOfAnyBytesIsSavedAndReadUnderItself)
{
    const LoadManager manager;
    for (const TrackWriters::Writer& writer : TrackWriters::All(TrackWriters::MakeTrack(kPoints))) {
        SCOPED_TRACE(writer.name);
        const std::string folder = TestPaths::MakeTempDir();
        const std::string own = "out\xFF." + std::string(writer.name);
        const std::string lookalike = "out\xEF\xBF\xBD." + std::string(writer.name);
        TestFiles::Write(folder + "/" + lookalike, "another file");

        const TrackWriters::Result saved = writer.save(folder + "/" + own);
        EXPECT_TRUE(saved.ok) << String::WideToUtf8(saved.error);
        EXPECT_TRUE(TestFiles::Read(folder + "/" + own) == Reference(writer));
        EXPECT_EQ(TestFiles::Read(folder + "/" + lookalike), "another file");
        EXPECT_EQ(TestFiles::ListFolder(folder), lookalike + ";" + own + ";");
        if (writer.readBackAs == TFT_UNKNOWN)
            continue;

        TrackFileType detected = TFT_UNKNOWN;
        EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/" + own), detected),
                  TrackLoaderI::LS_OK);
        EXPECT_EQ(detected, writer.readBackAs);
        const ContractedLoad loaded =
            LoadAsPicked(manager, writer.readBackAs, TestFiles::Wide(folder + "/" + own));
        EXPECT_EQ(loaded.status, TrackLoaderI::LS_OK);
        EXPECT_EQ(loaded.points, static_cast<size_t>(kPoints));
        EXPECT_EQ(loaded.breach, "");
    }
}

// A point recorded without elevation is written as one without (no <ele>, an empty altitude
// field, an empty cell) and reads back so; the points beside it keep theirs.
TEST(TrackWriters, APointWithoutElevationStaysWithout)
{
    const auto track = TrackWriters::MakeTrack(3);
    track->points[1].ClearElevation();
    for (const TrackWriters::Writer& writer : TrackWriters::All(track)) {
        SCOPED_TRACE(writer.name);
        const std::string path = TestPaths::MakeTempDir() + "/track." + writer.name;
        ASSERT_TRUE(writer.save(path).ok);
        if (writer.readBackAs == TFT_UNKNOWN) {
            std::istringstream text(TestFiles::Read(path));
            std::vector<std::string> lines, fields;
            for (std::string line; std::getline(text, line, '\n');)
                lines.push_back(line.substr(0, line.size() - 1));  // without the CR
            ASSERT_EQ(lines.size(), 4u);
            for (size_t i = 1; i < lines.size(); ++i) {
                ASSERT_TRUE(CsvFields::Split(lines[i], ',', fields));
                EXPECT_EQ(fields.at(3).empty(), i == 2) << lines[i];
            }
            continue;
        }
        const LoadedFile loaded = LoadTrackFile(path);
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        ASSERT_TRUE(loaded.track);
        ASSERT_EQ(loaded.track->points.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(loaded.track->points[i].HasElevation(), i != 1) << i;
    }
}
