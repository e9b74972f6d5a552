// Option groups that earlier versions kept right under the program's key move under
// "Settings\" on first use.
#include <gtest/gtest.h>

#include "app/document/tree/SettingsKey.h"
#include "app/document/treecommands/RebuildTreeSettings.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

class OldSettingsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }

    static RegistryKey OldKey()
    {
        return RegistryKey(L"RebuildTree", RegistryKey::CurrentUserApp, true);
    }
};

}  // namespace

TEST_F(OldSettingsTest, RestructureThresholdsMoveOnceAndNeverOverTheNewOnes)
{
    OldKey().WriteDword(L"SegThreshold", 8);
    OldKey().WriteDword(L"FolderThreshold", 120);
    OldKey().WriteBool(L"KeepBreaks", true);
    MakeSettingsKey(L"RebuildTree").WriteDword(L"FolderThreshold", 30);
    {
        RebuildTreeSettings settings;
        EXPECT_EQ(settings.segThreshold.Get(), 8);
        EXPECT_EQ(settings.folderThreshold.Get(), 30);  // set in the new place already
        EXPECT_TRUE(settings.keepBreaks.Get());
    }
    EXPECT_EQ(MakeSettingsKey(L"RebuildTree").ReadDword(L"SegThreshold", 0), 8u);
    for (const wchar_t* value : {L"SegThreshold", L"FolderThreshold", L"KeepBreaks"})
        EXPECT_EQ(OldKey().ReadBinary(value).Size(), 0) << value;

    // Set anew, the new place keeps what the user chose.
    RebuildTreeSettings().segThreshold.Set(3);
    EXPECT_EQ(RebuildTreeSettings().segThreshold.Get(), 3);
}

TEST_F(OldSettingsTest, WithoutOldValuesTheDefaultsHold)
{
    RebuildTreeSettings settings;
    EXPECT_EQ(settings.segThreshold.Get(), 5);
    EXPECT_EQ(settings.folderThreshold.Get(), 60);
    EXPECT_FALSE(settings.keepBreaks.Get());
    EXPECT_FALSE(RegistryKey(L"RebuildTree", RegistryKey::CurrentUserApp, false));
}
