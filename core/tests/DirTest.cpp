/*
 * Checks folder lookup, path creation, sizes, times, temporary names and deletion in Dir and
 * FileName, and saving in ByteArray, on the real file system. The fixture makes a fresh folder for
 * each test and keeps its path with a closing slash, so that Path and Write build names by plain
 * joining. Some tests steer the lookup through environment variables, which belong to the whole
 * process and outlast a test unless they are reset.
 */
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/ByteArray.h"
#include "core/Dir.h"
#include "core/FileName.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Added to a Unix time to reach the scale of Time::GetAbsSeconds. It is 25569 days of 86400
// seconds.
const double kUnixEpochSeconds = 2209161600.0;

class DirTest : public testing::Test
{
protected:
    void SetUp() override { m_dir = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/"; }
    // Runs after a failed ASSERT as well, so a later test does not put its temporary files into
    // this test's folder. Removing a variable that is not set does no harm.
    void TearDown() override { unsetenv("TMPDIR"); }

    std::wstring Path(const std::wstring& name) const { return m_dir + name; }
    void Write(const std::wstring& name, const std::string& bytes) const
    {
        std::ofstream(String::WideToUtf8(Path(name)), std::ios::binary) << bytes;
    }

    std::wstring m_dir;
};

}  // namespace

TEST_F(DirTest, ProgramFolderIsTheExecutables)
{
    const std::wstring path = Dir::GetAppFilePath();
    ASSERT_TRUE(Dir::IsPathFull(path));
    // This is the name of the test binary, so renaming the program means changing it here too.
    EXPECT_EQ(Dir::GetAppFileName(), L"TnvCoreTests");
    // Joining without a separator works because GetAppDir ends in a slash.
    EXPECT_EQ(Dir::GetAppDir() + Dir::GetAppFileName(), path);
    EXPECT_TRUE(FileName(Dir::GetAppDir()).IsExistingDirectory());
}

// Installed, the data lies in P/share/brenvolt beside P/bin; in the build tree beside the
// programs. A P/bin without it (a copied build) keeps its own folder.
TEST_F(DirTest, DataFilesAreFoundFromTheProgramsFolderInstalledAndInTheBuildTree)
{
    ASSERT_TRUE(Dir::CreatePath(Path(L"usr/bin/")));
    ASSERT_TRUE(Dir::CreatePath(Path(L"usr/share/brenvolt/Palettes/")));
    ASSERT_TRUE(Dir::CreatePath(Path(L"build/bin/Palettes/")));
    EXPECT_EQ(Dir::DataFilesDirOf(Path(L"usr/bin/")), Path(L"usr/share/brenvolt/"));
    // The closing slash makes no difference to the answer, which itself ends in one. The build
    // folder has no share/brenvolt beside its bin and so gets itself back, and an empty folder
    // stays empty.
    EXPECT_EQ(Dir::DataFilesDirOf(Path(L"usr/bin")), Path(L"usr/share/brenvolt/"));
    EXPECT_EQ(Dir::DataFilesDirOf(Path(L"build/bin/")), Path(L"build/bin/"));
    EXPECT_EQ(Dir::DataFilesDirOf(L""), L"");
    // This test program runs in the build tree, where the data is copied beside it.
    EXPECT_EQ(Dir::GetDataFilesDir(), Dir::GetAppDir());
}

TEST_F(DirTest, DataFolderIsUnderXdgDataHome)
{
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Dir::GetLocalAppDataDir(), L"/data/home/Tarnuvell/Brenvolt/");
    EXPECT_EQ(Dir::GetAppDataDir(), L"/data/home/Tarnuvell/Brenvolt/");
    const char* home = std::getenv("HOME");
    // Copied, because setenv below may invalidate the memory that getenv points to. An unset HOME
    // becomes an empty string here, so the pointer is tested again at the end to tell whether to
    // restore or to unset it.
    const std::string savedHome = home ? home : "";
    // A relative path counts as if the variable were not set, so the folder is then built from
    // HOME and .local/share.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Dir::GetLocalAppDataDir(), L"/home/someone/.local/share/Tarnuvell/Brenvolt/");
    unsetenv("XDG_DATA_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(DirTest, CreatePathMakesTheWholeChain)
{
    // The ".." steps back out of b, so the chain ends in a/c/d.
    EXPECT_TRUE(Dir::CreatePath(Path(L"a/b/../c/d")));
    EXPECT_TRUE(FileName(Path(L"a/c/d")).IsExistingDirectory());
    EXPECT_TRUE(Dir::CreatePath(Path(L"a/c/d/")));  // existing folders are fine
    // An empty path leaves nothing to create and counts as success.
    EXPECT_TRUE(Dir::CreatePath(L""));
    Write(L"file", "x");
    EXPECT_FALSE(Dir::CreatePath(Path(L"file/sub"))) << "a file is in the way";
}

TEST_F(DirTest, FileNameCreatesItsFolder)
{
    // What follows the last slash is taken as a file name: x, y and z are created as folders, but
    // nothing is created for track.gpx.
    EXPECT_TRUE(FileName(Path(L"x/y/z/track.gpx")).CreateDirectoryW());
    EXPECT_TRUE(FileName(Path(L"x/y/z/")).IsExistingDirectory());
    EXPECT_FALSE(FileName(Path(L"x/y/z/track.gpx")).DoesExist());
    Write(L"file", "x");
    EXPECT_FALSE(FileName(Path(L"file/sub/track.gpx")).CreateDirectoryW());
}

TEST_F(DirTest, ExistenceAndSizes)
{
    Write(L"five.bin", "12345");
    const FileName five(Path(L"five.bin"));
    EXPECT_TRUE(five.DoesExist());
    EXPECT_FALSE(five.IsExistingDirectory());
    EXPECT_EQ(five.GetFileSize(), 5);
    EXPECT_EQ(Dir::GetFileSize(Path(L"five.bin")), 5);
    EXPECT_EQ(Dir::GetFileSize(Path(L"f*.bin")), 5) << "the first match of a pattern";
    // Dir::GetFileSize tells a missing file (-1) from a folder (0). FileName::GetFileSize, checked
    // further down, gives 0 for a missing file too, so a 0 from it does not show that the file
    // exists.
    EXPECT_EQ(Dir::GetFileSize(Path(L"missing*")), -1);
    EXPECT_EQ(Dir::GetFileSize(L""), -1);
    EXPECT_EQ(Dir::GetFileSize(m_dir), 0);

    EXPECT_TRUE(FileName(m_dir).IsExistingDirectory());
    EXPECT_TRUE(FileName(m_dir.substr(0, m_dir.size() - 1)).IsExistingDirectory());
    EXPECT_TRUE(FileName(L"/").IsExistingDirectory());
    EXPECT_FALSE(FileName(L"").IsExistingDirectory());
    EXPECT_FALSE(FileName(L"").DoesExist());
    EXPECT_EQ(FileName(L"").GetFileSize(), 0);
    EXPECT_EQ(FileName(Path(L"missing")).GetFileSize(), 0);
}

TEST_F(DirTest, SizesAboveIntMaxAreRefusedByTheIntSize)
{
    Write(L"big.bin", "x");
    std::error_code error;
    // 3 << 30 is 3221225472, above the int limit of 2147483647. The int result is then -1, the
    // same as for a missing file, while the wider one of FileName gives the true size.
    fs::resize_file(String::WideToUtf8(Path(L"big.bin")), 3ull << 30, error);  // sparse
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here";
    EXPECT_EQ(Dir::GetFileSize(Path(L"big.bin")), -1);
    EXPECT_EQ(FileName(Path(L"big.bin")).GetFileSize(), 3ll << 30);
}

TEST_F(DirTest, ModificationTimeIsUtc)
{
    Write(L"dated.txt", "x");
    const time_t unixSeconds = 1700000000;  // 2023-11-14 22:13:20 UTC
    const utimbuf times{unixSeconds, unixSeconds};
    ASSERT_EQ(utime(String::WideToUtf8(Path(L"dated.txt")).c_str(), &times), 0);
    const Time modified = FileName(Path(L"dated.txt")).GetModificationTime();
    // These are the parts of the UTC date, so a conversion to local time would fail here in any
    // zone with an offset.
    EXPECT_EQ(modified, Time(2023, 11, 14, 22, 13, 20, 0));

    // An empty name gives a null time, unlike a name whose file is missing, which gives the
    // current time below.
    EXPECT_TRUE(FileName(L"").GetModificationTime().IsNull());
    // Without a file the fallback is the current time, in UTC like every other result.
    const double now = static_cast<double>(std::time(nullptr)) + kUnixEpochSeconds;
    const double fallback = FileName(Path(L"missing")).GetModificationTime().GetAbsSeconds();
    // The clock is read twice, once here and once in the call, so a few seconds may lie between
    // the two values.
    EXPECT_NEAR(fallback, now, 5.0);
}

TEST_F(DirTest, TemporaryFilesAndFolders)
{
    // m_dir already ends in a slash, and the path checked below must not have a second one.
    setenv("TMPDIR", String::WideToUtf8(m_dir).c_str(), 1);
    const std::wstring file = Dir::GetTempFileNameW();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(FileName(file).GetPath(), m_dir);
    EXPECT_EQ(FileName(file).GetFileName().rfind(L"TNV", 0), 0u);
    // The call creates the file and does not just propose a name, so whoever asks for one has to
    // delete it.
    EXPECT_TRUE(FileName(file).DoesExist());
    EXPECT_TRUE(Dir::DeleteFileW(file));
    EXPECT_FALSE(Dir::DeleteFileW(file));

    const std::wstring folder = Dir::CreateTempDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_TRUE(FileName(folder).IsExistingDirectory());
    EXPECT_FALSE(Dir::DeleteFileW(folder)) << "DeleteFileW removes files only";
    EXPECT_TRUE(Dir::DeleteDir(folder));
    EXPECT_FALSE(FileName(folder).DoesExist());
}

TEST_F(DirTest, TemporaryCreationFailureGivesEmptyPaths)
{
    // The named folder does not exist. Neither call may create it or turn to another folder
    // instead.
    setenv("TMPDIR", String::WideToUtf8(Path(L"no/such/folder")).c_str(), 1);
    EXPECT_EQ(Dir::CreateTempDir(), L"");
    EXPECT_EQ(Dir::GetTempFileNameW(), L"");
}

TEST_F(DirTest, DeleteDirLeavesAFolderWithContent)
{
    Write(L"keep", "x");
    EXPECT_FALSE(Dir::DeleteDir(m_dir));
    EXPECT_TRUE(FileName(Path(L"keep")).DoesExist());
}

TEST_F(DirTest, FreeDiskSpace)
{
    const std::uint64_t free = Dir::GetFreeDiskSpace(m_dir);
    EXPECT_GT(free, 0u);
    EXPECT_LT(free, UINT64_MAX);
    // UINT64_MAX means that the space could not be found out. A caller who compares it with a
    // needed size will take a failed query for plenty of room.
    EXPECT_EQ(Dir::GetFreeDiskSpace(Path(L"missing/")), UINT64_MAX);
}

TEST_F(DirTest, ByteArraySaveCreatesFoldersAndReplacesTheFile)
{
    ByteArray bytes(3);
    bytes.Addr()[0] = 'a';
    // A zero in the middle shows that saving goes by the size and does not stop at the end of a C
    // string.
    bytes.Addr()[1] = 0;
    bytes.Addr()[2] = 'c';
    const std::wstring target = Path(L"new/folder/chain/data.bin");
    EXPECT_EQ(bytes.SaveToFile(target), 3);
    ByteArray back;
    EXPECT_EQ(back.LoadFromFile(target), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.Addr()), 3), std::string("a\0c", 3));

    bytes.Truncate(1);
    // The file must shrink from 3 bytes to 1, with no old bytes left after the new one. An empty
    // array is saved as well and leaves a file of 0 bytes.
    EXPECT_EQ(bytes.SaveToFile(target), 1);
    EXPECT_EQ(FileName(target).GetFileSize(), 1);
    EXPECT_EQ(ByteArray().SaveToFile(target), 0);
    EXPECT_EQ(FileName(target).GetFileSize(), 0);
    EXPECT_EQ(fs::directory_iterator(String::WideToUtf8(Path(L"new/folder/chain")))->path(),
              String::WideToUtf8(target))
        << "no temporary file is left behind";

    EXPECT_EQ(bytes.SaveToFile(Path(L"new")), -1) << "a folder is not replaced";
    EXPECT_TRUE(FileName(Path(L"new/folder")).IsExistingDirectory());
    Write(L"file", "x");
    // A regular file stands where a folder is needed, so the chain cannot be created and nothing
    // is saved.
    EXPECT_EQ(bytes.SaveToFile(Path(L"file/sub/data.bin")), -1);
}
