#pragma once

#include <memory>

#include <boost/make_shared.hpp>

#include <QImage>
#include <QPainter>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/tiletests/TileTestSupport.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "core/RegistryKey.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"

// A map view of 800 x 600 pixels on a clock the test moves, over the program's document,
// emptied first, with settings of its own. Its map has no layer, so it fetches no tiles.
class TrackViewTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        TracksStateHolderImpl::EnsureCreated();
        DocumentFixtures::CloseAll();
        view = std::make_unique<TrackViewData>(
            clock, std::make_unique<MapTileLayer>(noLayers, nullptr), [] { return -1; });
        view->SetClientRect({0, 0, 800, 600});
    }
    void TearDown() override
    {
        view.reset();
        DocumentFixtures::CloseAll();
    }

    // Position of a point of the program's document.
    static GeoPoint PointOf(int track, int index)
    {
        double x = 0;
        double y = 0;
        double z = 0;
        EXPECT_TRUE(TrackTreeHolder::Instance().GetTrack(track)->GetPosition(index, x, y, z));
        return {x, y};
    }

    // One frame of the view into an image, which it returns.
    QImage DrawFrame()
    {
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->Paint(painter);
        painter.end();
        return image;
    }

    TestLayers noLayers;
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(5);
    std::unique_ptr<TrackViewData> view;
};
