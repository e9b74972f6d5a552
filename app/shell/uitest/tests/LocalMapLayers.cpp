// The window tests draw the map, and a map asks its layer's server for tiles. Their catalogue
// lists two layers on a closed local port instead of the shipped servers, so that every tile
// request fails at once and nothing leaves the machine.
#include <gtest/gtest.h>
#include <QString>

#include "app/mapview/tiles/MapLayerParams.h"
#include "app/mapview/tiles/MapLayersImpl.h"

namespace {

class LocalMapLayers : public ::testing::Environment
{
public:
    void SetUp() override
    {
        MapLayersImpl::UseListFile(
            QString::fromUtf8(BRV_TEST_DATA_DIR "/Maps/DefaultLayers.xml").toStdWString());
    }
};

const ::testing::Environment* const g_localMapLayers =
    ::testing::AddGlobalTestEnvironment(new LocalMapLayers);

}  // namespace

TEST(LocalMapLayers, TheWindowTestsCatalogueNamesOnlyTheClosedPortLayers)
{
    MapLayersI& layers = GetMapLayers();
    ASSERT_EQ(layers.GetCount(), 2);
    for (int position = 0; position < layers.GetCount(); ++position) {
        const auto params = layers.GetParams(layers.GetIdAt(position));
        ASSERT_TRUE(params);
        EXPECT_EQ(params->GetLink(), L"http://127.0.0.1:9/");
    }
}
