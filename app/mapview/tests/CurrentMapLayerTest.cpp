/*
 * Checks how the chosen map layer is stored as a GUID and a list position, and how it is found
 * again. Each test writes layer files, builds a catalogue from them and constructs a
 * CurrentMapLayer, which loads the stored choice at once; SetLayer stores a new one. Ids count the
 * files from 101, while positions count only the layers that loaded, so the two drift apart after
 * a broken file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/mapview/tiles/MapLayersImpl.h"
#include "app/mapview/trackview/CurrentMapLayer.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

const wchar_t* const kSection = L"Settings\\View";

class CurrentMapLayerTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        m_folder = TestPaths::MakeTempDir() + "/";
    }

    // Layers with these GUIDs, in list order; an empty GUID makes a broken file.
    MapLayersImpl Catalogue(const std::vector<std::string>& guids)
    {
        std::vector<std::wstring> paths;
        for (size_t i = 0; i < guids.size(); ++i) {
            const std::string path = m_folder + "l" + std::to_string(i) + ".xml";
            TestFiles::Write(path, guids[i].empty()
                                       ? "<broken"
                                       : "<layer guid=\"" + guids[i] + "\"><name>L" + guids[i] +
                                             "</name><source type=\"osm\"><base_url>u</base_url>"
                                             "</source></layer>");
            paths.push_back(String::Utf8ToWide(path));
        }
        return MapLayersImpl(paths);
    }

    // Writes the values directly instead of through SetLayer, so a test can store a GUID and a
    // position that disagree.
    static void Store(const std::wstring& guid, unsigned index)
    {
        RegistryKey key(kSection, RegistryKey::CurrentUserApp, true);
        key.WriteString(L"GUID", guid);
        key.WriteDword(L"Index", index);
    }

    static RegistryKey Key() { return RegistryKey(kSection, RegistryKey::CurrentUserApp, true); }

    std::string m_folder;
};

}  // namespace

TEST_F(CurrentMapLayerTest, SetLayerSavesGuidAndPositionAndNotifies)
{
    MapLayersImpl layers = Catalogue({"{A}", "", "{C}"});
    int changes = 0;
    CurrentMapLayer current(
        kSection, [&changes] { ++changes; }, layers);
    current.SetLayer(103);
    EXPECT_EQ(current.GetLayerId(), 103);
    EXPECT_EQ(Key().ReadString(L"GUID", L""), L"{C}");
    // Id 103 is the third file but the second layer that loaded, hence position 1. The fallback 99
    // would show that nothing was stored.
    EXPECT_EQ(Key().ReadDword(L"Index", 99), 1u);
    // Only the difference is checked, not how often the first choice notified.
    const int before = changes;
    current.SetLayer(102);  // a failed layer changes nothing
    EXPECT_EQ(current.GetLayerId(), 103);
    EXPECT_EQ(changes, before);
}

TEST_F(CurrentMapLayerTest, TheSavedPositionReadsBackPastABrokenLayer)
{
    // The broken second file leaves id 102 out, so id 103 sits at position 1; the GUID is
    // shared with 101, so only the stored position can bring 103 back.
    MapLayersImpl layers = Catalogue({"{A}", "", "{A}"});
    // This object is gone at the end of the statement, so the next one can know the choice only
    // from the stored values.
    CurrentMapLayer(kSection, {}, layers).SetLayer(103);
    EXPECT_EQ(Key().ReadDword(L"Index", 99), 1u);
    CurrentMapLayer again(kSection, {}, layers);
    EXPECT_EQ(again.GetLayerId(), 103);
    EXPECT_EQ(again.GetIndex(), 1);
}

TEST_F(CurrentMapLayerTest, LoadPrefersTheStoredGuid)
{
    MapLayersImpl layers = Catalogue({"{A}", "{B}", "{C}"});
    const struct
    {
        const wchar_t* guid;
        unsigned index;
        int id;
    } rows[] = {
        {L"{B}", 1, 102},            // both agree
        {L"{C}", 0, 103},            // a stale index loses to the GUID
        {L"{X}", 2, 103},            // an unknown GUID takes the index
        {L"{X}", 7, 101},            // and a bad index the first layer
        {L"{X}", 0xFFFFFFFFu, 101},  // -1 reads back as -1
    };
    for (const auto& row : rows) {
        // Must come before the construction, which is when the stored values are read.
        Store(row.guid, row.index);
        CurrentMapLayer current(kSection, {}, layers);
        EXPECT_EQ(current.GetLayerId(), row.id) << row.guid << " " << row.index;
    }
}

TEST_F(CurrentMapLayerTest, AnEmptyCatalogueChoosesNothingAndWritesNothing)
{
    MapLayersImpl layers = Catalogue({});
    CurrentMapLayer current(kSection, {}, layers);
    // Choosing by position in an empty list must leave the id and index at -1 rather than reach
    // for a first layer.
    current.SelectByIndex();
    EXPECT_EQ(current.GetLayerId(), -1);
    EXPECT_EQ(current.GetIndex(), -1);
    EXPECT_TRUE(current.GetGuid().empty());
    current.Save();
    // Reading with fallbacks no save would produce shows that Save left both values absent, not
    // merely empty or -1.
    EXPECT_EQ(Key().ReadString(L"GUID", L"none"), L"none");
    EXPECT_EQ(Key().ReadDword(L"Index", 42), 42u);
}
