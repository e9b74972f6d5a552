// A damaged settings file is named at start, with the copy of it that was kept.
#include <filesystem>

#include "app/shell/startup/MainApp.h"
#include "app/shell/startup/SettingsDamageNotice.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "app/shell/update/UpdateHandoffI.h"
#include "baseui/AppMessageBox.h"
#include "core/String.h"
#include "testsupport/UiTest.h"

namespace {

// Answers start-up's update calls with "nothing installed" and empty steps, so a test start does
// no update work.
struct NothingToInstall : UpdateHandoffI
{
    bool InstallReadyUpdate() override { return false; }
    void CleanUp() override {}
    void StartCheckIfDue() override {}
};

}  // namespace

// Start here hides ShellTest::Start: it runs the whole MainApp start-up instead of making a bare
// main window, and returns the box texts.
class SettingsDamageTest : public ShellTest
{
protected:
    // The program's start-up over this test's document and settings; the boxes it shows.
    std::vector<std::wstring> Start()
    {
        MainApp::Parts parts;
        parts.files = files.get();
        parts.filters = filters.get();
        parts.clock = clock;
        parts.singleInstance = false;
        parts.updateHandoff = std::make_shared<NothingToInstall>();
        app = std::make_unique<MainApp>(parts);
        std::vector<std::wstring> boxes;
        // The hook records each box's text and answers OK, so no box waits for a user.
        AppMessageBox::SetHook([&boxes](const std::wstring& text, unsigned) {
            boxes.push_back(text);
            return AppMessageBox::IdOk;
        });
        EXPECT_TRUE(app->InitInstance());
        // A box may come only after InitInstance has returned. The wait ends at the first one;
        // without any it runs the full 1000 ms, and its result is dropped because no box is a
        // valid outcome.
        UiTest::WaitFor([&boxes] { return !boxes.empty(); }, 1000);
        // The hook refers to the local list, so it has to go before this method returns.
        AppMessageBox::SetHook(nullptr);
        return boxes;
    }

    std::unique_ptr<MainApp> app;
};

TEST_F(SettingsDamageTest, AtStartAMessageNamesTheCopyOfTheDamagedFile)
{
    // Takes out reports left from earlier in the process, so that the one box counted below
    // belongs to this test's file.
    RegistryStore::TakeDamageReports();
    // The JSON breaks off inside its second key, so it cannot be parsed.
    WriteStoreFile("{\"format\": \"Brenvolt settings\", \"vers");
    const std::vector<std::wstring> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    const std::wstring& text = boxes[0];
    const size_t kept = text.find(L"kept as ");
    ASSERT_NE(kept, std::wstring::npos) << String::WideToUtf8(text);
    // The path is everything after "kept as ", which is 8 characters long, so this holds only
    // while the message ends with the path.
    const std::filesystem::path copy(text.substr(kept + 8));
    EXPECT_NE(copy.filename().string().find("Brenvolt.conf.damaged-"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(copy)) << copy;
    EXPECT_NE(text.find(L"default settings"), std::wstring::npos);
}

TEST_F(SettingsDamageTest, AnUndamagedFileGivesNoMessage)
{
    RegistryStore::TakeDamageReports();
    // With no box to end the wait, Start takes its full second here.
    EXPECT_TRUE(Start().empty());
}

TEST(SettingsDamageNotice, TheMessageSaysWhatWasLostAndWhereTheOldFileIs)
{
    // A plain TEST has no ShellTest::SetUp to register the program's resources, so the notice's
    // own are registered here.
    SettingsDamageNotice::RegisterResources();
    const std::wstring copy = L"/home/u/.config/Tarnuvell/Brenvolt.conf.damaged-20261214-101500";
    const std::wstring whole = SettingsDamageNotice::Text({{copy, L"no settings file", {}}});
    EXPECT_EQ(whole,
              L"The settings file could not be read (no settings file), so the program "
              L"starts with its default settings.\nThe settings file as it was is kept as " +
                  copy);
    std::vector<std::wstring> lost;
    // Seven lost values are more than the message lists: it names V1 to V5, then puts ", ..." in
    // place of V6 and V7.
    for (int i = 1; i <= 7; ++i)
        lost.push_back(L"Settings\\View\\V" + std::to_wstring(i));
    const std::wstring values = SettingsDamageNotice::Text({{L"", L"", lost}});
    EXPECT_NE(values.find(L"Settings\\View\\V5, ..."), std::wstring::npos);
    EXPECT_EQ(values.find(L"V6"), std::wstring::npos);
    EXPECT_NE(values.find(L"could not be kept"), std::wstring::npos);
    EXPECT_TRUE(SettingsDamageNotice::Text({}).empty());
}

// A store that cannot write is said at start, in the one box with what was lost; the file stays
// as it was.
TEST(SettingsDamageNotice, AStoreThatCannotWriteSaysWhereAndThatChangesLastTheSession)
{
    SettingsDamageNotice::RegisterResources();
    const std::wstring folder = L"/home/u/.config/Tarnuvell";
    EXPECT_EQ(SettingsDamageNotice::Text({}, RegistryStore::WriteProblem{folder, L""}),
              L"Settings cannot be saved: " + folder +
                  L" is read-only.\nChanges to them last until the program ends.");
    const std::wstring both = SettingsDamageNotice::Text({{L"", L"", {L"Settings\\View\\A"}, true}},
                                                         RegistryStore::WriteProblem{folder, L""});
    // Position 0 means the write problem leads; the damage part follows in the same text after a
    // blank line.
    EXPECT_EQ(both.find(L"Settings cannot be saved: "), 0u);
    EXPECT_NE(both.find(L"\n\nSome settings could not be read"), std::wstring::npos);
    EXPECT_NE(both.find(L"The settings file is left as it was."), std::wstring::npos);
}

TEST_F(SettingsDamageTest, AStoreThatCannotWriteIsSaidOnceAtStart)
{
    RegistryStore::TakeDamageReports();
    // A plain file at the folder's path stops the folder from being made, even for root, whom
    // permission bits would not stop.
    TestFiles::Write(ConfigHome() + "/Tarnuvell", "a file where the settings folder belongs");
    const std::vector<std::wstring> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    // Compares only the beginning of the box, so whatever follows "cannot be written" is left
    // open.
    EXPECT_EQ(
        boxes[0].find(L"Settings cannot be saved: " +
                      String::Utf8ToWide(ConfigHome() + "/Tarnuvell") + L" cannot be written"),
        0u)
        << String::WideToUtf8(boxes[0]);
}
