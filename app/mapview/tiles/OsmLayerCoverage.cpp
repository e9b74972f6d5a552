#include "app/mapview/tiles/OsmLayerCoverage.h"

#include <algorithm>
#include <cmath>

#include "external/math/TMath.h"

namespace {

using M = TMath<double>;

// A grid position as an int within [low, high]; NaN gives low.
int ToGridInt(double value, int low, int high)
{
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    return static_cast<int>(value);
}

}  // namespace

double OsmLayerCoverage::ColumnOf(double longitude, double n)
{
    return n * (longitude + 180) / 360;
}

double OsmLayerCoverage::RowOf(double latitude, double n)
{
    const double phi = latitude * M::DEG_TO_RAD;
    return n * (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / M::PI) / 2;
}

double OsmLayerCoverage::LongitudeOf(double column, double n)
{
    return column / n * 360 - 180;
}

double OsmLayerCoverage::LatitudeOf(double row, double n)
{
    const double t = M::PI - 2 * M::PI * row / n;
    return std::atan((std::exp(t) - std::exp(-t)) / 2) * 180 / M::PI;
}

int OsmLayerCoverage::GetZoom(double metresPerPixel) const
{
    // Worked out in double and bounded before it becomes an int, so that a zero, infinite or
    // NaN scale cannot reach an undefined conversion.
    const double z = std::floor(std::log(20000000 / (metresPerPixel * 256) * 1.1) / std::log(2.0));
    int zoom = ToGridInt(z, -64, 64);
    if (zoom < m_minZoom)
        zoom = m_minZoom;
    if (zoom > m_maxZoom)
        zoom = m_maxZoom;
    return zoom;
}

TileGeoBox OsmLayerCoverage::GetTileBox(const TileIndex& tile) const
{
    const double n = std::ldexp(1.0, tile.zoom);
    return {LongitudeOf(tile.x, n), LatitudeOf(tile.y, n), LongitudeOf(tile.x + 1.0, n),
            LatitudeOf(tile.y + 1.0, n)};
}

std::vector<TileIndex> OsmLayerCoverage::GetTiles(const TileGeoBox& box, int zoom) const
{
    std::vector<TileIndex> tiles;
    if (zoom < 0 || zoom > MAX_GRID_ZOOM)
        return tiles;
    const int n = 1 << zoom;
    const double size = n;
    const int firstColumn = ToGridInt(std::floor(ColumnOf(box[0], size)), 0, n - 1);
    const int firstRow = ToGridInt(std::floor(RowOf(box[1], size)), 0, n - 1);
    // The last column and row may lie one past the grid (the box's east and south edges end
    // inclusive); anything further out is bounded there, which keeps a wild box's list small.
    const int lastColumn = ToGridInt(std::ceil(ColumnOf(box[2], size)), -1, n + 1);
    const int lastRow = ToGridInt(std::ceil(RowOf(box[3], size)), -1, n + 1);
    if (lastRow < firstRow || lastColumn < firstColumn)
        return tiles;
    const long long count =
        static_cast<long long>(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    if (count > MAX_TILES)
        return tiles;
    tiles.reserve(static_cast<size_t>(count));
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = firstColumn; x <= lastColumn; ++x)
            tiles.push_back({x, y, zoom});
    return tiles;
}
