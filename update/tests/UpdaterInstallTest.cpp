/*
 * Follows a finished download up to the hand-over to the separate updater program. SetUp checks
 * and downloads for every case, so each starts with the files in place but no record of them. From
 * there the order matters: CopyUpdateInfo stores the record, IsReadyToInstallUpdates compares the
 * files with it, and InstallUpdates writes Update.xml and starts the program. CleanUp undoes all
 * of it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include <tinyxml.h>

#include "UpdateSite.h"

#include "core/Process.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "testsupport/TestFiles.h"
#include "update/UpdateScript.h"

using Files = std::vector<std::pair<std::string, std::string>>;

namespace {

// The blank in the first name has to survive the request, the file system and the instructions;
// two files let the tests check their order.
const Files kFiles = {{"Setup 1.run", "#!/bin/sh\nexit 0\n"}, {"data.bin", "0123456789"}};

bool IsOwnerExecutable(const std::string& path)
{
    struct stat status;
    // A file that cannot be examined counts as not executable.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IXUSR) != 0;
}

// Waits up to five seconds for the file to appear with some content.
std::string AwaitFile(const std::string& path)
{
    // Tests for content, not existence: the shell creates the file before echo has written to it.
    for (int i = 0; i < 250 && TestFiles::Read(path).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return TestFiles::Read(path);
}

}  // namespace

class UpdateInstallTest : public UpdateSiteTest
{
protected:
    void SetUp() override
    {
        Serve(DescribeFiles(kFiles), kFiles);
        // A failed assertion here keeps the test's body from running on a missing download.
        ASSERT_EQ(CheckAndDownload(), Updater::DownloadFinished);
    }

    std::string Downloaded(const std::string& name) const
    {
        return Local(params.downloadFolder) + name;
    }

    // A stand-in for the updater program that records its start.
    std::string WriteFakeUpdater()
    {
        const std::string started = root + "/started";
        const std::string path = Local(params.programFolder + params.updaterName);
        // The script's $# writes down how many arguments it was given. It has to be in place
        // before InstallUpdates is called.
        TestFiles::Write(path, "#!/bin/sh\necho \"started $#\" > '" + started + "'\n");
        ::chmod(path.c_str(), 0755);
        return started;
    }
};

TEST_F(UpdateInstallTest, AStoredDownloadIsReadyUntilAnythingChanges)
{
    // Downloading alone does not make an update ready; the record must be stored first.
    EXPECT_FALSE(updater->IsReadyToInstallUpdates());
    ASSERT_TRUE(updater->CopyUpdateInfo());
    EXPECT_TRUE(updater->IsReadyToInstallUpdates());
    // A new updater, as at the next start, finds it too.
    Updater later(params);
    later.SetOwnVersion(Version(1, 12, 125));
    EXPECT_TRUE(later.IsReadyToInstallUpdates());
    // Once the program has the update's version, the stored download is no longer of use.
    later.SetOwnVersion(Version(1, 12, 126));
    EXPECT_FALSE(later.IsReadyToInstallUpdates());

    const std::string file = Downloaded("data.bin");
    const std::string record = Local(params.readyFile);
    const std::string recordText = TestFiles::Read(record);
    struct Row
    {
        const char* what;
        std::function<void()> change;
    };
    // The first change keeps ten bytes, so only the digest reveals it; the second makes eleven.
    // The lambdas hold references to the paths and the record's text, which outlive the loop.
    const Row rows[] = {
        {"a byte of a file", [&] { TestFiles::Write(file, "0123456788"); }},
        {"a byte more", [&] { TestFiles::Write(file, "01234567890"); }},
        {"a file gone", [&] { std::filesystem::remove(file); }},
        {"the record cut", [&] { TestFiles::Write(record, recordText.substr(0, 60)); }},
        {"the record gone", [&] { std::filesystem::remove(record); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        EXPECT_FALSE(updater->IsReadyToInstallUpdates());
        // Installing makes the same check itself and must refuse before it writes any
        // instructions.
        EXPECT_FALSE(updater->InstallUpdates());
        EXPECT_FALSE(std::filesystem::exists(Local(params.programFolder) + "Update.xml"));
        // Both files are rewritten whichever was changed. Being ready again shows that the answer
        // comes from the disk each time and no earlier refusal is remembered.
        TestFiles::Write(file, kFiles[1].second);
        TestFiles::Write(record, recordText);
        EXPECT_TRUE(updater->IsReadyToInstallUpdates());
    }
    // The refused installs must not have made the file executable.
    EXPECT_FALSE(IsOwnerExecutable(file));
}

TEST_F(UpdateInstallTest, ARecordTheFolderRefusesIsNoSuccess)
{
    UpdaterParams nowhere = params;
    // The record's folder does not exist while the download folder does, so the download succeeds
    // and only storing the record fails.
    nowhere.readyFile = Wide(root + "/missing folder/Updater.bin");
    Updater elsewhere(nowhere);
    elsewhere.SetOwnVersion(Version(1, 12, 125));
    elsewhere.SetEventCallback(std::ref(events));
    elsewhere.AsyncCheckUpdates();
    ASSERT_EQ(events.Next(), Updater::CheckFinished);
    elsewhere.AsyncDownloadUpdates();
    ASSERT_EQ(events.Next(), Updater::DownloadFinished);
    EXPECT_FALSE(elsewhere.CopyUpdateInfo());
    EXPECT_FALSE(elsewhere.IsReadyToInstallUpdates());
}

TEST_F(UpdateInstallTest, InstallingWritesTheInstructionsAndStartsTheUpdater)
{
    ASSERT_TRUE(updater->CopyUpdateInfo());
    const std::string started = WriteFakeUpdater();
    ASSERT_TRUE(updater->InstallUpdates());
    // No arguments are passed: all that the program needs is in Update.xml.
    EXPECT_EQ(AwaitFile(started), "started 0\n");

    const std::string text = TestFiles::Read(Local(params.programFolder) + "Update.xml");
    UpdateScript expected;
    expected.update = DescribeFiles(kFiles);
    expected.downloadFolder = params.downloadFolder;
    expected.programFolder = params.programFolder;
    expected.programName = L"Brenvolt";
    // The test plays the program being updated, so its own process is the one to wait for.
    expected.processId = static_cast<int>(::getpid());
    EXPECT_EQ(text, UpdateScriptText(expected));

    // The comparison above uses the library's own writer on both sides and would miss a wrong
    // element name. Parsing the text checks the names and nesting that the updater reads.
    TiXmlDocument document;
    std::string bytes = text;
    ASSERT_TRUE(TinyXmlHelper::ParseBytes(document, bytes));
    TiXmlHandle update(document.RootElement());
    EXPECT_EQ(TinyXmlHelper::GetText(update.FirstChildElement("name"), L""), L"Brenvolt 1.12.126");
    EXPECT_EQ(TinyXmlHelper::GetText(update.FirstChildElement("url"), L""),
              L"https://example.org/news");
    TiXmlHandle target = update.FirstChildElement("target");
    EXPECT_EQ(TinyXmlHelper::GetText(target.FirstChildElement("dir"), L""), params.programFolder);
    EXPECT_EQ(TinyXmlHelper::GetText(target.FirstChildElement("filename"), L""), L"Brenvolt");
    TiXmlHandle version = update.FirstChildElement("version");
    EXPECT_EQ(TinyXmlHelper::GetInt(version.FirstChildElement("major"), 0), 1);
    EXPECT_EQ(TinyXmlHelper::GetInt(version.FirstChildElement("minor"), 0), 12);
    EXPECT_EQ(TinyXmlHelper::GetInt(version.FirstChildElement("build"), 0), 126);
    EXPECT_EQ(TinyXmlHelper::GetInt(update.FirstChildElement("pid"), 0), ::getpid());
    TiXmlElement* file = update.FirstChildElement("files").FirstChildElement("file").ToElement();
    // The files must be listed in the description's order with full paths, and by now each has
    // been made executable.
    for (const UpdateFile& listed : expected.update.files) {
        ASSERT_TRUE(file);
        EXPECT_EQ(TinyXmlHelper::GetText(TiXmlHandle(file), L""),
                  params.downloadFolder + Wide(listed.name));
        EXPECT_EQ(TinyXmlHelper::GetAttributeA(TiXmlHandle(file), "sha256"), listed.sha256);
        EXPECT_TRUE(IsOwnerExecutable(Downloaded(listed.name)));
        file = file->NextSiblingElement("file");
    }
    // No further file may be listed.
    EXPECT_FALSE(file);
}

TEST_F(UpdateInstallTest, AnUpdaterThatCannotStartLeavesNoInstructions)
{
    ASSERT_TRUE(updater->CopyUpdateInfo());
    // No program was written to the updater's path, so the start fails. The instructions have to
    // go again, but the download stays ready for another try.
    EXPECT_FALSE(updater->InstallUpdates());
    EXPECT_FALSE(std::filesystem::exists(Local(params.programFolder) + "Update.xml"));
    EXPECT_TRUE(updater->IsReadyToInstallUpdates());
}

TEST_F(UpdateInstallTest, CleaningUpRemovesEveryLeftover)
{
    ASSERT_TRUE(updater->CopyUpdateInfo());
    // Stands for instructions left by an earlier run; the stray file below is in no description,
    // so removing only the listed files would not be enough.
    TestFiles::Write(Local(params.programFolder) + "Update.xml", "<update/>");
    TestFiles::Write(Downloaded("stray.tmp"), "x");
    updater->CleanUp();
    EXPECT_FALSE(std::filesystem::exists(Local(params.downloadFolder)));
    EXPECT_EQ(TestFiles::ListFolder(Local(params.programFolder)), "");
    EXPECT_FALSE(updater->IsReadyToInstallUpdates());
}
