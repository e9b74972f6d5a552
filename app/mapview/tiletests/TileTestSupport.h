#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/make_shared.hpp>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "app/mapview/tiles/MapLayerParams.h"
#include "app/mapview/tiles/MapLayersI.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/tiles/OsmLayerCoverage.h"
#include "app/mapview/tiles/OsmMapTileUrl.h"
#include "app/mapview/view/CoordTransform.h"
#include "app/mapview/view/DrawingLayers.h"
#include "testsupport/ScriptedHttpServer.h"

// A tile URL template that counts how often each tile's URL was built, that is how often the
// tile layer asked for a tile it had no image of.
class CountingTileUrl : public MapTileUrlI
{
public:
    explicit CountingTileUrl(const std::wstring& urlTemplate) : m_url(urlTemplate, nullptr) {}
    std::wstring BuildUrl(const MapTile& tile) const override
    {
        ++m_asked[tile];
        return m_url.BuildUrl(tile);
    }
    int Asked(const MapTile& tile) const
    {
        const auto found = m_asked.find(tile);
        return found == m_asked.end() ? 0 : found->second;
    }

private:
    OsmMapTileUrl m_url;
    mutable std::map<MapTile, int> m_asked;
};

// A catalogue of layers made by the test; ids from 101 in the order they were added.
class TestLayers : public MapLayersI
{
public:
    int Add(const std::wstring& urlTemplate, int minZoom, int maxZoom,
            const std::vector<MapLayerCopyright>& copyrights = {})
    {
        auto params = boost::make_shared<MapLayerParams>();
        params->SetGuid(L"{test-" + std::to_wstring(m_layers.size()) + L"}");
        params->SetName(L"Test");
        params->SetCoverage(boost::make_shared<OsmLayerCoverage>(minZoom, maxZoom));
        auto url = boost::make_shared<CountingTileUrl>(urlTemplate);
        params->SetTileUrl(url);
        for (const MapLayerCopyright& copyright : copyrights)
            params->AddCopyright(copyright);
        m_layers.push_back(params);
        m_urls.push_back(url);
        return 100 + static_cast<int>(m_layers.size());
    }
    const CountingTileUrl& Urls(int id) const { return *m_urls.at(id - 101); }

    int GetCount() const override { return static_cast<int>(m_layers.size()); }
    std::vector<int> GetIds() const override
    {
        std::vector<int> ids;
        for (int i = 0; i < GetCount(); ++i)
            ids.push_back(101 + i);
        return ids;
    }
    int GetIdAt(int position) const override
    {
        return position >= 0 && position < GetCount() ? 101 + position : -1;
    }
    int GetPosition(int id) const override
    {
        return id >= 101 && id < 101 + GetCount() ? id - 101 : -1;
    }
    int FindByGuid(const std::wstring&) const override { return -1; }
    boost::shared_ptr<MapLayerParamsI> GetParams(int id) override
    {
        const int position = GetPosition(id);
        return position < 0 ? nullptr : m_layers[static_cast<std::size_t>(position)];
    }

private:
    std::vector<boost::shared_ptr<MapLayerParams>> m_layers;
    std::vector<boost::shared_ptr<CountingTileUrl>> m_urls;
};

// The tiles of one map view of 800 x 600 pixels, painted onto an image.
class TileView
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    static constexpr QRgb BACKGROUND = 0xFF102030;

    TileView(MapLayersI& layers, InternetWatcher* watcher = nullptr)
        : tiles(std::make_unique<MapTileLayer>(layers, watcher))
    {
        transform.SetClientRect({0, 0, WIDTH, HEIGHT});
        tiles->SetTransform(&transform);
        drawing.SetBackground(QColor::fromRgba(BACKGROUND));
    }

    QImage Paint(int layerId)
    {
        QImage target(WIDTH, HEIGHT, QImage::Format_ARGB32);
        QPainter painter(&target);
        if (drawing.BeginFrame(painter, QRect(0, 0, WIDTH, HEIGHT))) {
            DrawTiles(drawing, layerId, *tiles);
            drawing.EndFrame();
        }
        return target;
    }

    CoordTransform transform;
    DrawingLayers drawing;
    std::unique_ptr<MapTileLayer> tiles;
};

// A PNG of 256 x 256 pixels whose quadrants have these colours: top left, top right, bottom
// left, bottom right.
QImage QuadrantImage(const std::vector<QRgb>& colours);
std::string PngBytes(const QImage& image);
// How long a test waits for what a worker or the server does: generous, for loaded machines
// and the sanitizer builds; a wait ends as soon as its condition holds.
constexpr int kPatienceMs = 20000;
// The one tile of zoom 0 of the layer the tests use.
inline const MapTile kWorldTile{0, 0, 0, 101};
// Waits up to ms for the condition, checking every 5 ms.
bool WaitUntil(const std::function<bool()>& condition, int ms);
// True once a worker has stored the tile's bytes or marked its download failed.
bool TileSettled(MapTileLayer& tiles, const MapTile& tile);
// How many requests for the path the server received.
int RequestCount(const ScriptedHttpServer& server, const std::string& path);
// The template of a layer on the server: its paths are /z/x/y.png.
std::wstring TileTemplate(const ScriptedHttpServer& server);
