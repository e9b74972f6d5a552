#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "core/AtomicFileSave.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names of the entries of a folder, sorted, each followed by ";".
std::string ListFolder(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    std::string list;
    for (const std::string& name : names)
        list += name + ";";
    return list;
}

bool SaveText(const std::string& target, const std::string& text, std::wstring& error)
{
    AtomicFileSave save(String::Utf8ToWide(target));
    if (!save.Begin()) {
        error = save.GetErrorText();
        return false;
    }
    WriteText(String::WideToUtf8(save.GetTempPath()), text);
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
    EXPECT_EQ(ReadText(folder + "/new.gpx"), "content");
    EXPECT_EQ(ListFolder(folder), "new.gpx;");
}

TEST(AtomicFileSave, ReplacesAFileAndKeepsItsPermissions)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string target = folder + "/old.gpx";
    WriteText(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::wstring error;
    ASSERT_TRUE(SaveText(target, "new", error));
    EXPECT_EQ(ReadText(target), "new");
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFileSave, RefusedTargetsKeepTheOldFileAndSayWhy)
{
    const std::string folder = TestPaths::MakeTempDir();
    WriteText(folder + "/readonly.gpx", "old");
    ASSERT_EQ(::chmod((folder + "/readonly.gpx").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir((folder + "/adir").c_str(), 0755), 0);
    const struct
    {
        std::string target;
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
    EXPECT_EQ(ReadText(folder + "/readonly.gpx"), "old");
    EXPECT_EQ(ListFolder(folder), "adir;readonly.gpx;");
}

TEST(AtomicFileSave, AFailedWriteDropsTheTemporaryAndKeepsTheOldFile)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string target = folder + "/old.gpx";
    WriteText(target, "old");
    {
        AtomicFileSave save(String::Utf8ToWide(target));
        ASSERT_TRUE(save.Begin());
        WriteText(String::WideToUtf8(save.GetTempPath()), "half");
        save.Fail(L"disk full");
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(save.GetErrorText(), L"disk full");
    }
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(ListFolder(folder), "old.gpx;");
}
