/*
 * Writes small layer files into a temporary folder and checks what MapLayersImpl makes of them,
 * then does the same for the shipped set. The constructor takes a list of paths, which
 * ReadListFile can produce from a list file. Ids start at 101 and follow the list, so a file that
 * fails to load uses up its id, while positions count only the loaded layers from 0. Lookups that
 * find nothing give -1 or empty parameters.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/mapview/tiles/MapLayersImpl.h"
#include "core/Dir.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Builds a complete layer, so a test changes only the part it is about. The arguments go in
// unescaped and must be valid XML themselves; an empty source leaves that element out.
std::string LayerXml(const std::string& guid, const std::string& name,
                     const std::string& source =
                         "<source type=\"osm\"><base_url>"
                         "https://t.example/{z}/{x}/{y}.png</base_url>"
                         "<coverage><zoom min=\"1\" max=\"15\"/>"
                         "</coverage></source>")
{
    return "<layer guid=\"" + guid + "\"><name>" + name +
           "</name><link>https://example.org</link>"
           "<copyright author=\"Map people\"><license>ODbL</license></copyright>" +
           source + "</layer>";
}

class MapLayersTest : public testing::Test
{
protected:
    // Returns the path in the wide form that MapLayersImpl takes. Some loops write the same name
    // again, so each call has to replace the earlier content.
    std::wstring Write(const std::string& name, const std::string& content)
    {
        TestFiles::Write(m_folder + name, content);
        return String::Utf8ToWide(m_folder + name);
    }

    // Ends in a slash because file names are simply appended.
    std::string m_folder = TestPaths::MakeTempDir() + "/";
};

}  // namespace

TEST_F(MapLayersTest, FailedLayersLeaveGapsInIdsNotPositions)
{
    // Four entries, two of them bad. The empty path takes no id, while the cut-off b.xml uses up
    // 102, so c.xml gets 103 and, as the second loaded layer, position 1.
    MapLayersImpl layers({Write("a.xml", LayerXml("{A}", "Alpha")), L"",
                          Write("b.xml", "<layer guid=\"{B}\"><name>"),
                          Write("c.xml", LayerXml("{C}", "Gamma"))});
    EXPECT_EQ(layers.GetIds(), (std::vector<int>{101, 103}));
    EXPECT_EQ(layers.GetIdAt(1), 103);
    EXPECT_EQ(layers.GetIdAt(2), -1);
    EXPECT_EQ(layers.GetIdAt(-1), -1);
    EXPECT_EQ(layers.GetPosition(103), 1);
    EXPECT_EQ(layers.GetPosition(102), -1);
    EXPECT_FALSE(layers.GetParams(102));
    const auto gamma = layers.GetParams(103);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->GetName(), L"Gamma");
    EXPECT_EQ(gamma->GetLink(), L"https://example.org");
    ASSERT_EQ(gamma->GetCopyrights().size(), 1u);
    EXPECT_EQ(gamma->GetCopyrights()[0].license, L"ODbL");
    EXPECT_EQ(gamma->GetCoverage()->GetMinZoom(), 1);
    EXPECT_EQ(gamma->GetCoverage()->GetMaxZoom(), 15);
    // The tile is given as x, y, zoom and layer id, while the template asks for zoom, x, y: {4, 2,
    // 3} becomes 3/4/2.
    EXPECT_EQ(gamma->GetTileUrl()->BuildUrl({4, 2, 3, 103}), L"https://t.example/3/4/2.png");
}

TEST_F(MapLayersTest, DuplicateGuidsFindTheSmallestId)
{
    MapLayersImpl layers(
        {Write("a.xml", LayerXml("{X}", "First")), Write("b.xml", LayerXml("{X}", "Second"))});
    // The files would get 101 and 102; the lookup settles on the earlier one.
    EXPECT_EQ(layers.FindByGuid(L"{X}"), 101);
    EXPECT_EQ(layers.FindByGuid(L"{x}"), -1);  // case-sensitive
    EXPECT_EQ(layers.FindByGuid(L""), -1);
}

TEST_F(MapLayersTest, LayersThatAreNotUsableAreLeftOut)
{
    // A source that is good enough to load, so the rows using it can fail only for their empty
    // guid or empty name.
    const std::string osm = "<source type=\"osm\"><base_url>u</base_url></source>";
    // In order: a type in the wrong case, no type, no source, no guid, no name, another root
    // element, and text that is no XML at all.
    const std::string rows[] = {
        LayerXml("{A}", "A", "<source type=\"OSM\"><base_url>u</base_url></source>"),
        LayerXml("{A}", "A", "<source><base_url>u</base_url></source>"),
        LayerXml("{A}", "A", ""),
        LayerXml("", "A", osm),
        LayerXml("{A}", "", osm),
        "<map/>",
        "not xml",
    };
    for (const std::string& xml : rows) {
        MapLayersImpl layers({Write("l.xml", xml)});
        EXPECT_EQ(layers.GetCount(), 0) << xml;
    }
}

TEST_F(MapLayersTest, CoverageWithoutZoomKeepsNoRange)
{
    // Neither an empty coverage element nor an empty min attribute makes a layer unusable. Both
    // load and report -1 for the two limits.
    const std::string sources[] = {
        "<source type=\"osm\"><base_url>u</base_url><coverage/></source>",
        "<source type=\"osm\"><base_url>u</base_url><coverage><zoom min=\"\"/></coverage>"
        "</source>",
    };
    for (const std::string& source : sources) {
        MapLayersImpl layers({Write("l.xml", LayerXml("{A}", "A", source))});
        const auto params = layers.GetParams(101);
        ASSERT_TRUE(params) << source;
        EXPECT_EQ(params->GetCoverage()->GetMinZoom(), -1);
        EXPECT_EQ(params->GetCoverage()->GetMaxZoom(), -1);
    }
}

TEST_F(MapLayersTest, ListFilePathsAndCap)
{
    // One entry of each kind: relative, empty, with a backslash, and absolute.
    Write("DefaultLayers.xml",
          "<layers><layer path=\"x.xml\"/><layer path=\"\"/>"
          "<layer path=\"sub\\y.xml\"/><layer path=\"/abs/z.xml\"/></layers>");
    const std::wstring folder = String::Utf8ToWide(m_folder);
    // Relative paths get the folder in front and forward slashes, the empty one is dropped, and
    // the absolute one stays as it is.
    EXPECT_EQ(MapLayersImpl::ReadListFile(folder + L"DefaultLayers.xml", folder),
              (std::vector<std::wstring>{folder + L"x.xml", folder + L"sub/y.xml", L"/abs/z.xml"}));
    EXPECT_TRUE(MapLayersImpl::ReadListFile(folder + L"missing.xml", folder).empty());

    const std::wstring one = Write("one.xml", LayerXml("{A}", "A"));
    // One file listed 60 times is enough to reach the cap, because layers with equal guids are not
    // dropped.
    EXPECT_EQ(MapLayersImpl(std::vector<std::wstring>(60, one)).GetCount(),
              MapLayersImpl::MAX_COUNT);
}

TEST_F(MapLayersTest, EveryShippedLayerLoads)
{
    const std::wstring folder = Dir::GetDataFilesDir() + L"Maps/";
    const auto paths = MapLayersImpl::ReadListFile(folder + L"DefaultLayers.xml", folder);
    // Without arguments the shipped layers are loaded. Comparing their count with the list file
    // read separately shows that none of them failed.
    MapLayersImpl layers;
    ASSERT_GE(layers.GetCount(), 2);
    EXPECT_EQ(layers.GetCount(), static_cast<int>(paths.size()));
    std::set<std::wstring> guids;
    for (int id : layers.GetIds()) {
        const auto params = layers.GetParams(id);
        ASSERT_TRUE(params);
        EXPECT_FALSE(params->GetCopyrights().empty());
        // Would also hold for a layer without a range, where both limits are -1.
        EXPECT_GE(params->GetCoverage()->GetMaxZoom(), params->GetCoverage()->GetMinZoom());
        guids.insert(params->GetGuid());
    }
    // The set swallows duplicates, so equal sizes prove the guids distinct. A repeated one would
    // make the later layer unreachable through FindByGuid.
    EXPECT_EQ(guids.size(), paths.size());
    const auto first = layers.GetParams(layers.GetIdAt(0));
    EXPECT_EQ(first->GetName(), L"OpenStreetMap");
    EXPECT_EQ(first->GetTileUrl()->BuildUrl({4, 2, 3, 101}),
              L"https://tile.openstreetmap.org/3/4/2.png");
    EXPECT_EQ(first->GetCopyrights()[0].author, L"© OpenStreetMap contributors");
    EXPECT_EQ(first->GetCoverage()->GetMaxZoom(), 19);
}
