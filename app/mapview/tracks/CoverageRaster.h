#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QPointF>

class QImage;

// Antialiased coverage of closed shapes over a window of pixels. Each shape's coverage is exact
// for a polygon without self-intersections: every edge adds the signed area it bounds to the
// pixels it crosses, and summed along a row the areas give each pixel's coverage. Shapes unite
// by the larger coverage per pixel, so a polyline made of overlapping round-ended pieces shows
// no seams where they meet and no darker edge pixels where their edges overlap (which summing
// their coverages, or blending piece after piece, would give).
//
// States: Reset places an empty window; AddPolygon adds a shape whose columns lie within it (one
// orientation for the edges of one shape); Unite takes the shapes added since into the union;
// BlendInto lays the union (with the shapes added since the last Unite; a single shape needs
// none) onto an image and empties the window again. Only the columns of each
// row that shapes touched are summed and cleared: a window costs by its shapes, not its area.
class CoverageRaster
{
public:
    // The window covers pixels x in [left, left + width), y in [top, top + height).
    void Reset(int left, int top, int width, int height);
    // A closed polygon in image pixels (the edge back to the first point is implied). Its columns
    // must lie within the window; rows outside are left out.
    void AddPolygon(const QPointF* points, int count);
    void Unite();
    // A segment with round ends, radius wide on each side, taken into the union at once (no Unite
    // needed). Its coverage comes from each pixel centre's distance to the segment: exact across
    // an edge along an axis, within a tenth of a pixel at any other slope, and far cheaper than
    // the segment's outline as a polygon, as a wide line has many corners at its ends.
    void AddRoundSegment(QPointF a, QPointF b, double radius);
    // The union in an opaque premultiplied colour (0xFFRRGGBB) over an
    // ARGB32_Premultiplied image; pixels outside the image are left out.
    void BlendInto(QImage& image, std::uint32_t color);

    // The window that holds every point with a pixel to spare on each side, for Reset.
    struct Window
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    static Window Enclosing(double minX, double minY, double maxX, double maxY);

private:
    // Per row, the touched columns [first, end); values outside them are zero.
    struct Plane
    {
        std::vector<float> values;
        std::vector<int> first;
        std::vector<int> end;
        int firstRow = 0;
        int endRow = 0;

        void Reset(std::size_t size, int width, int height);
        void Touch(int row, int from, int to)
        {
            const auto index = static_cast<std::size_t>(row);
            first[index] = std::min(first[index], from);
            end[index] = std::max(end[index], to);
            firstRow = std::min(firstRow, row);
            endRow = std::max(endRow, row + 1);
        }
        void Forget(int width);
    };

    void AddEdge(QPointF a, QPointF b);

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    Plane m_area;                        // the signed areas of the shapes since the last Unite
    Plane m_union;                       // the coverage of the shapes united so far
    std::vector<std::uint8_t> m_alphas;  // one row's coverages as the blend takes them
};
