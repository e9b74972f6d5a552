/*
 * Checks how a description is read from XML, both from bytes handed over and from "Update.xml" in
 * a folder. The tables cover the values and defaults of files that load, the defects that keep a
 * file from loading at all, and the version comparison that decides whether an update is
 * installed. For that comparison a target program carrying a version record is written to disk.
 */
#include <gtest/gtest.h>

#include "core/LocalPath.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "updater/UpdateDescription.h"
#include "updater/tests/UpdateFixture.h"

namespace {

// Ends in "/", because relative parts are appended to it directly, as in the expected "../" paths.
const std::wstring kFolder = L"/opt/brv/updater/";

std::wstring Wide(const std::string& text)
{
    return LocalPath::ToWide(text);
}

}  // namespace

TEST(UpdateDescription, ReadsTheCasesOfTheFile)
{
    struct Row
    {
        const char* xml;
        std::vector<std::wstring> installers;
        std::wstring name;
        Version version;
        // Directory and file name joined: "/p/" and "Brenvolt" give "/p/Brenvolt". Without either,
        // it is the folder above the updater's.
        std::wstring targetPath;
        int pid;
    };
    // In the row on numbers, " 2x" reads as 2 because leading blanks are skipped and reading stops
    // at the "x", "-1" stays negative, and 99999999999 ends at 2147483647, the largest int.
    const Row rows[] = {
        // Complete, with a hash and a pid.
        {"<update><name>N</name><url>U</url><target><dir>/p/</dir><filename>Brenvolt</filename>"
         "</target><version><major>1</major><minor>12</minor><build>126</build></version>"
         "<pid>1234</pid><files><file sha256=\"AB\">/d/a b.sh</file><file>/d/2</file></files>"
         "</update>",
         {L"/d/a b.sh", L"/d/2"},
         L"N",
         {1, 12, 126},
         L"/p/Brenvolt",
         1234},
        // Defaults: name, empty dir and file name, version parts, no pid.
        {"<update><version/><files><file>x</file></files></update>",
         {L"x"},
         L"Tarnuvell",
         {0, 0, 0},
         kFolder + L"../",
         0},
        // Numbers read as atoi does.
        {"<update><version><major> 2x</major><minor>-1</minor><build>99999999999</build>"
         "</version><files><file>x</file></files></update>",
         {L"x"},
         L"Tarnuvell",
         {2, -1, 2147483647},
         kFolder + L"../",
         0},
        // All file elements empty: loaded, nothing to run.
        {"<update><version/><files><file/><file>  </file></files></update>",
         {},
         L"Tarnuvell",
         {},
         kFolder + L"../",
         0},
        // UTF-8 names and paths.
        {"<update><name>Größe ✓</name><target><dir>/Ünï/</dir><filename>ß</filename></target>"
         "<version/><files><file>/tmp/€.sh</file></files></update>",
         {L"/tmp/€.sh"},
         L"Größe ✓",
         {},
         L"/Ünï/ß",
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        UpdateDescription description(kFolder, QByteArray(row.xml));
        EXPECT_TRUE(description.IsLoaded());
        // Paths are compared in document order. Empty or blank file elements leave no entry, yet
        // they count as file elements, so the description still loads.
        std::vector<std::wstring> paths;
        for (const auto& installer : description.GetInstallers())
            paths.push_back(installer->GetPath());
        EXPECT_EQ(paths, row.installers);
        EXPECT_EQ(description.GetName(), row.name);
        EXPECT_EQ(description.GetVersion(), row.version);
        EXPECT_EQ(description.GetTargetPath(), row.targetPath);
        EXPECT_EQ(description.GetCallerPid(), row.pid);
    }
}

TEST(UpdateDescription, AnIncompleteFileLoadsNothing)
{
    // Every entry lacks something a description needs: a version, a file element, the right root
    // name, a complete document with a single root, or valid UTF-8.
    const char* const files[] = {
        "<update><files><file>x</file></files></update>",  // no version
        "<update><version/><files/></update>",             // no file element
        "<update><version/></update>",
        "<other><version/><files><file>x</file></files></other>",
        "<update><version/><files><file>x</file></files>",  // cut short
        "<update><version/><files><file>x</file></files></update><junk/>",
        "",
        "<update><version/><files><file>\xff</file></files></update>",  // no UTF-8
    };
    for (const char* xml : files) {
        SCOPED_TRACE(xml);
        UpdateDescription description(kFolder, QByteArray(xml));
        EXPECT_FALSE(description.IsLoaded());
        EXPECT_TRUE(description.GetInstallers().empty());
        // An empty target path matters to the caller: UpdaterApp starts no program for one.
        EXPECT_EQ(description.GetTargetPath(), L"");
    }
}

TEST(UpdateDescription, KeepsTheHashOfEachInstaller)
{
    UpdateDescription description(
        kFolder,
        "<update><version/><files><file sha256=\"AbC\">/a</file><file>/b</file>"
        "</files></update>");
    ASSERT_EQ(description.GetInstallers().size(), 2u);
    // The digits are lowered on reading because IsVerified compares the two strings exactly.
    EXPECT_EQ(description.GetInstallers()[0]->GetSha256(), "abc");
    // Without the attribute the hash is empty, which IsVerified turns down, so such an installer
    // loads but does not pass.
    EXPECT_EQ(description.GetInstallers()[1]->GetSha256(), "");
}

TEST(UpdateDescription, ReadsTheFileBesideTheUpdater)
{
    const std::string folder = TestPaths::MakeTempDir() + "/";
    // The folder holds no "Update.xml" yet: a missing file gives a description that is not loaded,
    // just like a broken one.
    EXPECT_FALSE(UpdateDescription(Wide(folder)).IsLoaded());
    TestFiles::Write(folder + "Update.xml",
                     UpdateFixture::Description("1.2.3", "", "prog", "<files><file/></files>"));
    UpdateDescription description(Wide(folder));
    EXPECT_TRUE(description.IsLoaded());
    EXPECT_EQ(description.GetDescriptionPath(), Wide(folder + "Update.xml"));
    // The description was written with an empty dir, so the target folder falls back to the one
    // above the updater's.
    EXPECT_EQ(description.GetTargetFolder(), Wide(folder + "../"));
    // Nesting without end is refused rather than followed.
    std::string deep;
    // Far beyond the 32 levels XmlElement accepts. With "update" at depth 0, the 32nd "<a>" is
    // already refused, so the recursion stays shallow however long the file is.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    TestFiles::Write(folder + "Update.xml", "<update><version/>" + deep);
    EXPECT_FALSE(UpdateDescription(Wide(folder)).IsLoaded());
}

TEST(UpdateDescription, IsNewerOnlyAboveTheInstalledVersion)
{
    struct Row
    {
        const char* installed;  // nullptr: a target without a version record
        const char* update;
        bool newer;
    };
    // The major part counts first, then minor, then build: 1.3.0 is above 1.2.999 despite its
    // lower build, and 1.99.99 is below 2.0.0. An equal version is not newer, so the same update
    // is not installed twice.
    const Row rows[] = {
        {"1.2.255", "1.2.300", true},    {"1.2.999", "1.3.0", true},
        {"1.12.125", "1.12.126", true},  {"1.12.125", "1.12.125", false},
        {"1.12.126", "1.12.125", false}, {"2.0.0", "1.99.99", false},
        {nullptr, "9.9.9", false},
    };
    const std::string folder = TestPaths::MakeTempDir() + "/";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.update);
        const std::string target = folder + "Brenvolt";
        // Each row overwrites the same target. The plain script has no version record, so there is
        // no installed version to be above and even 9.9.9 does not count as newer.
        TestFiles::Write(target, row.installed ? UpdateFixture::TargetProgram(row.installed, "/x")
                                               : std::string("#!/bin/sh\n"));
        UpdateDescription description(
            Wide(folder + "updater/"),
            QByteArray::fromStdString(UpdateFixture::Description(
                row.update, folder, "Brenvolt", "<files><file>/i</file></files>")));
        EXPECT_EQ(description.IsNewer(), row.newer);
    }
    // The target file does not exist here, which is treated like one without a record: version
    // 9.0.0 is not newer than nothing.
    UpdateDescription missing(Wide(folder),
                              "<update><target><filename>none</filename></target>"
                              "<version><major>9</major></version>"
                              "<files><file/></files></update>");
    EXPECT_FALSE(missing.IsNewer());
    EXPECT_FALSE(UpdateDescription(Wide(folder), "").IsNewer());
}
