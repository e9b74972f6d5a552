#include <gtest/gtest.h>

#include "core/LocalPath.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "updater/UpdateDescription.h"
#include "updater/tests/UpdateFixture.h"

namespace {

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
        bool loaded;
        std::vector<std::wstring> installers;
        std::wstring name;
        Version version;
        std::wstring targetPath;
        int pid;
    };
    const Row rows[] = {
        // Complete, with a hash and a pid.
        {"<update><name>N</name><url>U</url><target><dir>/p/</dir><filename>Brenvolt</filename>"
         "</target><version><major>1</major><minor>12</minor><build>126</build></version>"
         "<pid>1234</pid><files><file sha256=\"AB\">/d/a b.sh</file><file>/d/2</file></files>"
         "</update>",
         true, {L"/d/a b.sh", L"/d/2"}, L"N", {1, 12, 126}, L"/p/Brenvolt", 1234},
        // Defaults: name, empty dir and file name, version parts, no pid.
        {"<update><version/><files><file>x</file></files></update>", true, {L"x"},
         L"Tarnuvell", {0, 0, 0}, kFolder + L"../", 0},
        // Numbers read as atoi does.
        {"<update><version><major> 2x</major><minor>-1</minor><build>99999999999</build>"
         "</version><files><file>x</file></files></update>",
         true, {L"x"}, L"Tarnuvell", {2, -1, 2147483647}, kFolder + L"../", 0},
        // All file elements empty: loaded, nothing to run.
        {"<update><version/><files><file/><file>  </file></files></update>", true, {},
         L"Tarnuvell", {}, kFolder + L"../", 0},
        // UTF-8 names and paths.
        {"<update><name>Größe ✓</name><target><dir>/Ünï/</dir><filename>ß</filename></target>"
         "<version/><files><file>/tmp/€.sh</file></files></update>",
         true, {L"/tmp/€.sh"}, L"Größe ✓", {}, L"/Ünï/ß", 0},
        // Not loaded: no version, no file element, no files, wrong root, broken or cut XML.
        {"<update><files><file>x</file></files></update>", false, {}, L"Tarnuvell", {}, L"", 0},
        {"<update><version/><files/></update>", false, {}, L"Tarnuvell", {}, L"", 0},
        {"<update><version/></update>", false, {}, L"Tarnuvell", {}, L"", 0},
        {"<other><version/><files><file>x</file></files></other>", false, {}, L"Tarnuvell", {},
         L"", 0},
        {"<update><version/><files><file>x</file></files>", false, {}, L"Tarnuvell", {}, L"", 0},
        {"<update><version/><files><file>x</file></files></update><junk/>", false, {},
         L"Tarnuvell", {}, L"", 0},
        {"", false, {}, L"Tarnuvell", {}, L"", 0},
        {"<update><version/><files><file>\xff</file></files></update>", false, {}, L"Tarnuvell",
         {}, L"", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        UpdateDescription description(kFolder, QByteArray(row.xml));
        EXPECT_EQ(description.IsLoaded(), row.loaded);
        std::vector<std::wstring> paths;
        for (const auto& installer : description.GetInstallers())
            paths.push_back(installer->GetPath());
        EXPECT_EQ(paths, row.installers);
        if (!row.loaded)
            continue;
        EXPECT_EQ(description.GetName(), row.name);
        EXPECT_EQ(description.GetVersion(), row.version);
        EXPECT_EQ(description.GetTargetPath(), row.targetPath);
        EXPECT_EQ(description.GetCallerPid(), row.pid);
    }
}

TEST(UpdateDescription, KeepsTheHashOfEachInstaller)
{
    UpdateDescription description(
        kFolder, "<update><version/><files><file sha256=\"AbC\">/a</file><file>/b</file>"
                 "</files></update>");
    ASSERT_EQ(description.GetInstallers().size(), 2u);
    EXPECT_EQ(description.GetInstallers()[0]->GetSha256(), "abc");
    EXPECT_EQ(description.GetInstallers()[1]->GetSha256(), "");
}

TEST(UpdateDescription, ReadsTheFileBesideTheUpdater)
{
    const std::string folder = TestPaths::MakeTempDir() + "/";
    EXPECT_FALSE(UpdateDescription(Wide(folder)).IsLoaded());
    TestFiles::Write(folder + "Update.xml",
                     UpdateFixture::Description("1.2.3", "", "prog", "<files><file/></files>"));
    UpdateDescription description(Wide(folder));
    EXPECT_TRUE(description.IsLoaded());
    EXPECT_EQ(description.GetDescriptionPath(), Wide(folder + "Update.xml"));
    EXPECT_EQ(description.GetTargetFolder(), Wide(folder + "../"));
    // Nesting without end is refused rather than followed.
    std::string deep;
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
    const Row rows[] = {
        {"1.2.255", "1.2.300", true},  {"1.2.999", "1.3.0", true},
        {"1.12.125", "1.12.126", true}, {"1.12.125", "1.12.125", false},
        {"1.12.126", "1.12.125", false}, {"2.0.0", "1.99.99", false},
        {nullptr, "9.9.9", false},
    };
    const std::string folder = TestPaths::MakeTempDir() + "/";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.update);
        const std::string target = folder + "Brenvolt";
        TestFiles::Write(target, row.installed ? UpdateFixture::TargetProgram(row.installed, "/x")
                                               : std::string("#!/bin/sh\n"));
        UpdateDescription description(
            Wide(folder + "updater/"),
            QByteArray::fromStdString(UpdateFixture::Description(
                row.update, folder, "Brenvolt", "<files><file>/i</file></files>")));
        EXPECT_EQ(description.IsNewer(), row.newer);
    }
    UpdateDescription missing(Wide(folder), "<update><target><filename>none</filename></target>"
                                            "<version><major>9</major></version>"
                                            "<files><file/></files></update>");
    EXPECT_FALSE(missing.IsNewer());
    EXPECT_FALSE(UpdateDescription(Wide(folder), "").IsNewer());
}
