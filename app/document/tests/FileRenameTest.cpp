// Renaming files on disk never replaces another file.
#include "app/document/files/FileRename.h"

#include <gtest/gtest.h>

#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

// The three names differ only in letter case, so the test counts on a file system that keeps
// run.gpx and Run.gpx apart as two files.
TEST(FileRename, RenamesButNeverReplacesADistinctFile)
{
    const std::string dir = TestPaths::MakeTempDir() + "/";
    const auto path = [&](const char* name) { return String::Utf8ToWide(dir + name); };
    TestFiles::Write(dir + "run.gpx", "run");
    TestFiles::Write(dir + "Run.gpx", "other");
    std::wstring error;

    // The target is a file of its own, so the call refuses: both names stay listed and Run.gpx
    // keeps its text.
    EXPECT_EQ(FileRename::Rename(path("run.gpx"), path("Run.gpx"), error),
              FileRename::TARGET_EXISTS);
    EXPECT_EQ(TestFiles::ListFolder(dir), "Run.gpx;run.gpx;");
    EXPECT_EQ(TestFiles::Read(dir + "Run.gpx"), "other");

    // RUN.gpx is still free here, so a change of case alone is an ordinary rename, and the content
    // moves with the name.
    EXPECT_EQ(FileRename::Rename(path("run.gpx"), path("RUN.gpx"), error), FileRename::RENAMED);
    EXPECT_EQ(TestFiles::ListFolder(dir), "RUN.gpx;Run.gpx;");
    EXPECT_EQ(TestFiles::Read(dir + "RUN.gpx"), "run");

    EXPECT_TRUE(FileRename::IsSameFile(path("RUN.gpx"), path("./RUN.gpx")));
    EXPECT_FALSE(FileRename::IsSameFile(path("RUN.gpx"), path("Run.gpx")));

    // A missing source and a target in a missing folder both end in FAILED, and the last listing
    // shows that neither attempt changed the folder.
    EXPECT_EQ(FileRename::Rename(path("gone.gpx"), path("new.gpx"), error), FileRename::FAILED);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileRename::Rename(path("RUN.gpx"), path("nofolder/x.gpx"), error),
              FileRename::FAILED);
    EXPECT_EQ(TestFiles::ListFolder(dir), "RUN.gpx;Run.gpx;");
}
