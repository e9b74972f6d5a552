/*
 * Runs AtomicFileSave against real files in fresh temporary folders: new targets, replaced ones,
 * refused ones, symbolic links and the leftovers of killed saves. The whole saves go through
 * SaveText, which calls Begin, writes to the temporary path and then calls Commit, in that order,
 * and hands back the error text. The tests then look at the target and, where leftovers matter, at
 * the folder listing, in which a stray temporary file would show. A listing is one string of
 * sorted names, each followed by a semicolon.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/AtomicFileSave.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// A refused Begin returns before anything is written, with the reason in error. Otherwise Commit
// decides the result, and the error text is taken after it, so it is expected to be empty on
// success. The save object dies on return, so callers see the folder as its destructor leaves it.
bool SaveText(const std::string& target, const std::string& text, std::wstring& error)
{
    AtomicFileSave save(String::Utf8ToWide(target));
    if (!save.Begin()) {
        error = save.GetErrorText();
        return false;
    }
    TestFiles::Write(String::WideToUtf8(save.GetTempPath()), text);
    const bool ok = save.Commit();
    error = save.GetErrorText();
    return ok;
}

}  // namespace

TEST(AtomicFileSave, CreatesANewFileAndLeavesNoTemporary)
{
    const std::string folder = TestPaths::MakeTempDir();
    std::wstring error;
    ASSERT_TRUE(SaveText(folder + "/new.gpx", "content", error));
    EXPECT_EQ(error, L"");
    EXPECT_EQ(TestFiles::Read(folder + "/new.gpx"), "content");
    EXPECT_EQ(TestFiles::ListFolder(folder), "new.gpx;");
}

TEST(AtomicFileSave, ReplacesAFileAndKeepsItsPermissions)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string target = folder + "/old.gpx";
    TestFiles::Write(target, "old");
    // 0640 differs from the 0644 that a new file usually gets with umask 022, and from the 0600 of
    // a private temporary file, so a replacement that kept its own mode would fail the check
    // below.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::wstring error;
    ASSERT_TRUE(SaveText(target, "new", error));
    EXPECT_EQ(TestFiles::Read(target), "new");
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits: a regular file with these permissions has st_mode
    // 0100640, and 0100640 & 0777 is 0640.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFileSave, RefusedTargetsKeepTheOldFileAndSayWhy)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/readonly.gpx", "old");
    // The folder stays writable, so a rename over this file would succeed in spite of its mode.
    // The refusal has to come from a check of the target itself.
    ASSERT_EQ(::chmod((folder + "/readonly.gpx").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir((folder + "/adir").c_str(), 0755), 0);
    // Each row fails for a reason of its own: a missing parent folder, a file without write
    // permission, a folder in the target's place, and a path that ends in a slash and so has no
    // name part.
    const struct
    {
        std::string target;
        // Only a piece of the message, which is searched for, so the rest of the wording may
        // change.
        const wchar_t* reason;
    } rows[] = {{folder + "/missing/x.gpx", L"does not exist"},
                {folder + "/readonly.gpx", L"read-only"},
                {folder + "/adir", L"is not a file"},
                {folder + "/", L"No file name"}};
    for (const auto& row : rows) {
        std::wstring error;
        EXPECT_FALSE(SaveText(row.target, "new", error)) << row.target;
        EXPECT_NE(error.find(row.reason), std::wstring::npos) << String::WideToUtf8(error);
    }
    EXPECT_EQ(TestFiles::Read(folder + "/readonly.gpx"), "old");
    // No temporary file stayed behind, and the folder "missing" was not created on the way.
    EXPECT_EQ(TestFiles::ListFolder(folder), "adir;readonly.gpx;");
}

TEST(AtomicFileSave, AFailedWriteDropsTheTemporaryAndKeepsTheOldFile)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string target = folder + "/old.gpx";
    TestFiles::Write(target, "old");
    {
        // The inner scope ends this object's life before the folder is listed, so the listing also
        // covers what the destructor does.
        AtomicFileSave save(String::Utf8ToWide(target));
        ASSERT_TRUE(save.Begin());
        TestFiles::Write(String::WideToUtf8(save.GetTempPath()), "half");
        // Begin has succeeded, so only this call tells the save that the content is incomplete.
        // Commit must then refuse and keep this text instead of putting one of its own in its
        // place.
        save.Fail(L"disk full");
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(save.GetErrorText(), L"disk full");
    }
    EXPECT_EQ(TestFiles::Read(target), "old");
    EXPECT_EQ(TestFiles::ListFolder(folder), "old.gpx;");
}

// The link stays and the file it leads to (through a chain, into another folder) is replaced
// by a file with its permissions; the temporary file was made beside that file.
TEST(AtomicFileSave, ASaveThroughLinksReplacesTheFileTheyLeadTo)
{
    const std::string root = TestPaths::MakeTempDir();
    ASSERT_EQ(::mkdir((root + "/links").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/real").c_str(), 0755), 0);
    TestFiles::Write(root + "/real/track.gpx", "old");
    ASSERT_EQ(::chmod((root + "/real/track.gpx").c_str(), 0640), 0);
    // A relative link is resolved from the folder that holds it, so this one leads from links to
    // real/track.gpx. The next link points at this one, which makes a chain of two.
    ASSERT_EQ(::symlink("../real/track.gpx", (root + "/links/first.gpx").c_str()), 0);
    ASSERT_EQ(::symlink("first.gpx", (root + "/links/second.gpx").c_str()), 0);

    // The link's name is also the text saved through it, so the second round cannot pass on what
    // the first one wrote.
    for (const char* link : {"first.gpx", "second.gpx"}) {
        std::wstring error;
        ASSERT_TRUE(SaveText(root + "/links/" + link, link, error)) << String::WideToUtf8(error);
        EXPECT_EQ(TestFiles::Read(root + "/real/track.gpx"), link);
    }
    // A rename onto the link's own path would have turned it into a regular file.
    EXPECT_EQ(TestFiles::LinkText(root + "/links/first.gpx"), "../real/track.gpx");
    EXPECT_EQ(TestFiles::LinkText(root + "/links/second.gpx"), "first.gpx");
    struct stat info;
    ASSERT_EQ(::stat((root + "/real/track.gpx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(TestFiles::ListFolder(root + "/links"), "first.gpx;second.gpx;");
    EXPECT_EQ(TestFiles::ListFolder(root + "/real"), "track.gpx;");
}

TEST(AtomicFileSave, ALinkThatLeadsToNoFileIsRefused)
{
    const std::string folder = TestPaths::MakeTempDir();
    ASSERT_EQ(::mkdir((folder + "/adir").c_str(), 0755), 0);
    // The links fail in different ways: gone.gpx does not exist, loop.gpx points at itself and
    // never resolves, and adir resolves, but to a folder.
    ASSERT_EQ(::symlink("gone.gpx", (folder + "/dangling.gpx").c_str()), 0);
    ASSERT_EQ(::symlink("loop.gpx", (folder + "/loop.gpx").c_str()), 0);
    ASSERT_EQ(::symlink("adir", (folder + "/folder.gpx").c_str()), 0);
    const struct
    {
        const char* link;
        const wchar_t* reason;
    } rows[] = {{"dangling.gpx", L"leads to no file"},
                {"loop.gpx", L"leads to no file"},
                {"folder.gpx", L"is not a file"}};
    for (const auto& row : rows) {
        std::wstring error;
        EXPECT_FALSE(SaveText(folder + "/" + row.link, "new", error)) << row.link;
        EXPECT_NE(error.find(row.reason), std::wstring::npos) << String::WideToUtf8(error);
    }
    EXPECT_EQ(TestFiles::LinkText(folder + "/dangling.gpx"), "gone.gpx");
    // Writing through the dangling link would have created gone.gpx, which would show up here.
    EXPECT_EQ(TestFiles::ListFolder(folder), "adir;dangling.gpx;folder.gpx;loop.gpx;");
    EXPECT_EQ(TestFiles::ListFolder(folder + "/adir"), "");
}

// A save killed while writing leaves its temporary file; the next save of the same file removes
// those of dead processes, and nothing that a running save may still be writing.
TEST(AtomicFileSave, RemovesTheTemporariesOfDeadSavesOfTheSameFile)
{
    // The child exits at once and is waited for below. Until that wait the system keeps its
    // process id as a zombie's, and the id would still look like that of an existing process.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string folder = TestPaths::MakeTempDir();
    const std::string deadPid = std::to_string(dead);
    const std::string ownPid = std::to_string(getpid());
    // Joined with the tails, the names read .target.saving-process-number.tmp. In order they are a
    // leftover of the dead process, one of this running process, one of process 1, one of another
    // target, and one whose last part is no number. Only the first may be removed.
    const char* const left[] = {".a.gpx.saving-", ".a.gpx.saving-", ".a.gpx.saving-",
                                ".b.gpx.saving-", ".a.gpx.saving-"};
    const std::string tails[] = {deadPid + "-3.tmp", ownPid + "-7.tmp", "1-2.tmp",
                                 deadPid + "-1.tmp", deadPid + "-x.tmp"};
    for (int i = 0; i < 5; ++i)
        TestFiles::Write(folder + "/" + left[i] + tails[i], "partial");
    std::wstring error;
    ASSERT_TRUE(SaveText(folder + "/a.gpx", "content", error));
    std::vector<std::string> kept{"a.gpx"};
    // Starts at 1 because entry 0 is the one that the save removes.
    for (int i = 1; i < 5; ++i)
        kept.push_back(left[i] + tails[i]);
    // The process ids differ from run to run and so does the order of the names, which is why the
    // expected list is sorted here and not written out.
    std::sort(kept.begin(), kept.end());
    std::string listed;
    for (const std::string& name : kept)
        listed += name + ";";
    EXPECT_EQ(TestFiles::ListFolder(folder), listed);
}
