#pragma once

#include "app/mapview/tiles/MapLayerCoverageI.h"

// The coverage of a layer on the usual Web Mercator grid: 2^zoom columns and rows.
class OsmLayerCoverage : public MapLayerCoverageI
{
public:
    // Grids finer than this are not listed: their tile numbers would not fit an int.
    static constexpr int MAX_GRID_ZOOM = 30;
    // More tiles than a frame can draw: a view far coarser than the zoom asked for (a layer
    // whose smallest zoom is high, seen from afar) lists none instead of millions.
    static constexpr long long MAX_TILES = 4096;

    OsmLayerCoverage() = default;
    OsmLayerCoverage(int minZoom, int maxZoom) : m_minZoom(minZoom), m_maxZoom(maxZoom) {}

    int GetZoom(double metresPerPixel) const override;
    int GetMinZoom() const override { return m_minZoom; }
    int GetMaxZoom() const override { return m_maxZoom; }
    TileGeoBox GetTileBox(const TileIndex& tile) const override;
    std::vector<TileIndex> GetTiles(const TileGeoBox& box, int zoom) const override;

    void SetZoomRange(int minZoom, int maxZoom)
    {
        m_minZoom = minZoom;
        m_maxZoom = maxZoom;
    }

    // Grid position of a longitude or latitude, and back, at a grid of n columns and rows.
    static double ColumnOf(double longitude, double n);
    static double RowOf(double latitude, double n);
    static double LongitudeOf(double column, double n);
    static double LatitudeOf(double row, double n);

private:
    int m_minZoom = -1;
    int m_maxZoom = -1;
};
