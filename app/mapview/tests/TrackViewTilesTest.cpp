#include <gtest/gtest.h>

#include "TrackViewFixture.h"
#include "app/document/bus/ViewSettings.h"
#include "app/mapview/tiletests/TileTestSupport.h"
#include "core/String.h"

namespace {

// The box around every pixel that differs from the colour.
QRect DrawnBox(const QImage& image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// With no tracks and no tile yet (the server is slow to answer, so no download has failed),
// all that shows over the background is the attribution.
TEST_F(TrackViewTest, AttributionLinesStandAtTheBottomRightWhileTheMapShows)
{
    ScriptedHttpServer server;
    server.SetDefault({ScriptedHttpServer::Wait(5000),
                       ScriptedHttpServer::SendBytes(ScriptedHttpServer::Head(404, {}))});
    TestLayers layers;
    const int id = layers.Add(String::Utf8ToWide(server.Url("/{z}/{x}/{y}.png")), 0, 18,
                              {{L"Alpha", L""}, {L"Beta", L"CC-BY"}});
    TrackViewData tiled(clock, std::make_unique<MapTileLayer>(layers, nullptr),
                        [id] { return id; });
    tiled.SetClientRect({0, 0, 800, 600});
    tiled.GetLayers().SetBackground(Qt::black);
    auto paint = [&tiled] {
        QImage image(800, 600, QImage::Format_ARGB32);
        QPainter painter(&image);
        tiled.Paint(painter);
        return image;
    };
    ViewSettings& view = AppSettings::Instance().View();
    view.ShowMap().Set(true);
    view.ShowScale().Set(false);
    const QRect lines = DrawnBox(paint(), 0xFF000000);
    EXPECT_LE(lines.right(), 800 - 6);
    EXPECT_GE(lines.right(), 800 - 10);
    EXPECT_LE(lines.bottom(), 600 - 3);
    EXPECT_GE(lines.bottom(), 600 - 8);
    EXPECT_GT(lines.height(), 24);  // two lines of 12-pixel text
    EXPECT_LT(lines.width(), 300);

    view.ShowMap().Set(false);
    EXPECT_TRUE(DrawnBox(paint(), DrawingLayers::NO_MAP_COLOR).isEmpty());
}

}  // namespace
