#include "app/mapview/CoverageRaster.h"

#include <algorithm>
#include <cmath>

#include <QImage>

namespace {

constexpr int PREFETCH_ROWS = 3;

// The edge's part within one row, from x to next, covering height (signed by the edge's
// direction): its area splits between the pixels it crosses and the pixel after them, so that
// the row's running sum is each pixel's coverage.
// The pixels run from i0, the one x0 lies in, to i1, the one after x1's.
void SpreadArea(float* row, int i0, int i1, double x, double next, double height)
{
    const double x0 = std::min(x, next);
    const double x1 = std::max(x, next);
    const double floor0 = i0;
    if (i1 <= i0 + 1) {
        const double middle = 0.5 * (x + next) - floor0;
        row[i0] += static_cast<float>(height - height * middle);
        row[i0 + 1] += static_cast<float>(height * middle);
        return;
    }
    const double step = 1.0 / (x1 - x0);
    const double fraction0 = x0 - floor0;
    const double first = 0.5 * step * (1.0 - fraction0) * (1.0 - fraction0);
    const double fraction1 = x1 - i1 + 1.0;
    const double lastPart = 0.5 * step * fraction1 * fraction1;
    row[i0] += static_cast<float>(height * first);
    if (i1 == i0 + 2) {
        row[i0 + 1] += static_cast<float>(height * (1.0 - first - lastPart));
    } else {
        const double second = step * (1.5 - fraction0);
        row[i0 + 1] += static_cast<float>(height * (second - first));
        for (int i = i0 + 2; i < i1 - 1; ++i)
            row[i] += static_cast<float>(height * step);
        const double beforeLast = second + (i1 - i0 - 3) * step;
        row[i1 - 1] += static_cast<float>(height * (1.0 - beforeLast - lastPart));
    }
    row[i1] += static_cast<float>(height * lastPart);
}

// Each channel of a premultiplied pixel: (source * a + target * (255 - a)) / 255, rounded.
std::uint32_t Mix(std::uint32_t source, std::uint32_t target, std::uint32_t a)
{
    const std::uint32_t b = 255 - a;
    std::uint32_t even = (source & 0xFF00FFu) * a + (target & 0xFF00FFu) * b;
    even = ((even + ((even >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t odd = ((source >> 8) & 0xFF00FFu) * a + ((target >> 8) & 0xFF00FFu) * b;
    odd = (odd + ((odd >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return even | odd;
}

}  // namespace

CoverageRaster::Window CoverageRaster::Enclosing(double minX, double minY, double maxX, double maxY)
{
    Window window;
    window.left = static_cast<int>(std::floor(minX)) - 1;
    window.top = static_cast<int>(std::floor(minY)) - 1;
    window.width = static_cast<int>(std::ceil(maxX)) + 2 - window.left;
    window.height = static_cast<int>(std::ceil(maxY)) + 2 - window.top;
    return window;
}

void CoverageRaster::Plane::Reset(std::size_t size, int width, int height)
{
    if (values.size() < size)
        values.resize(size, 0.0f);
    first.assign(std::size_t(height), width);
    end.assign(std::size_t(height), 0);
    firstRow = height;
    endRow = 0;
}

void CoverageRaster::Plane::Forget(int width)
{
    for (int row = firstRow; row < endRow; ++row) {
        first[std::size_t(row)] = width;
        end[std::size_t(row)] = 0;
    }
    firstRow = static_cast<int>(first.size());
    endRow = 0;
}

void CoverageRaster::Reset(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 2);
    m_height = std::max(height, 1);
    const std::size_t size = static_cast<std::size_t>(m_width) * std::size_t(m_height);
    m_area.Reset(size, m_width, m_height);
    m_union.Reset(size, m_width, m_height);
}

void CoverageRaster::AddPolygon(const QPointF* points, int count)
{
    for (int i = 0; i < count; ++i)
        AddEdge(points[i], points[(i + 1) % count]);
}

void CoverageRaster::AddEdge(QPointF a, QPointF b)
{
    a -= QPointF(m_left, m_top);
    b -= QPointF(m_left, m_top);
    if (a.y() == b.y())
        return;
    double direction = 1.0;
    if (a.y() > b.y()) {
        std::swap(a, b);
        direction = -1.0;
    }
    const double slope = (b.x() - a.x()) / (b.y() - a.y());
    double x = a.x();
    const int last = std::min(m_height, static_cast<int>(std::ceil(b.y())));
    for (int y = std::max(0, static_cast<int>(std::floor(a.y()))); y < last; ++y) {
        const double height = std::min(y + 1.0, b.y()) - std::max(double(y), a.y());
        const double next = x + slope * height;
        // Within the window x is at least a pixel, so truncation floors it.
        const int i0 = std::clamp(static_cast<int>(std::min(x, next)), 0, m_width - 2);
        const int i1 =
            std::clamp(static_cast<int>(std::ceil(std::max(x, next))), i0 + 1, m_width - 1);
        m_area.Touch(y, i0, i1 + 1);
        SpreadArea(&m_area.values[static_cast<std::size_t>(y) * std::size_t(m_width)], i0, i1, x,
                   next, height * direction);
        x = next;
    }
}

void CoverageRaster::Unite()
{
    for (int y = m_area.firstRow; y < m_area.endRow; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * std::size_t(m_width);
        float* area = &m_area.values[start];
        float* coverage = &m_union.values[start];
        const int first = m_area.first[std::size_t(y)];
        const int end = m_area.end[std::size_t(y)];
        if (first >= end)
            continue;
        m_union.Touch(y, first, end);
        float sum = 0.0f;
        for (int x = first; x < end; ++x) {
            sum += area[x];
            area[x] = 0.0f;
            coverage[x] = std::max(coverage[x], std::min(1.0f, std::abs(sum)));
        }
    }
    m_area.Forget(m_width);
}

void CoverageRaster::BlendInto(QImage& image, std::uint32_t color)
{
    // A single shape needs no union: its areas sum to its coverage on the way.
    const bool single = m_union.firstRow >= m_union.endRow;
    if (!single)
        Unite();
    Plane& plane = single ? m_area : m_union;
    // One call each: bits() detaches the image (cheaply, but every time), and none is inline.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int imageWidth = image.width();
    const int imageHeight = image.height();
    for (int y = plane.firstRow; y < plane.endRow; ++y) {
        float* values = &plane.values[static_cast<std::size_t>(y) * std::size_t(m_width)];
        const int first = plane.first[std::size_t(y)];
        const int end = plane.end[std::size_t(y)];
        const int imageY = m_top + y;
        // The rows of a shape lie a row's bytes apart, too far for the processor to fetch them
        // ahead by itself, and a pixel partly covered must be read before it is mixed.
        const int aheadY = imageY + PREFETCH_ROWS;
        const int aheadRow = y + PREFETCH_ROWS;
        if (aheadRow < plane.endRow && aheadY >= 0 && aheadY < imageHeight) {
            const int aheadX =
                std::clamp(m_left + plane.first[std::size_t(aheadRow)], 0, imageWidth - 1);
            __builtin_prefetch(bits + aheadY * stride + aheadX * 4, 1);
        }
        const bool rowInside = imageY >= 0 && imageY < imageHeight;
        auto* pixels = reinterpret_cast<std::uint32_t*>(bits + (rowInside ? imageY : 0) * stride);
        const int from = rowInside ? std::max(first, -m_left) : end;
        const int to = std::min(end, imageWidth - m_left);
        float sum = 0.0f;
        for (int x = first; x < end; ++x) {
            sum += values[x];
            const float coverage = single ? std::min(1.0f, std::abs(sum)) : values[x];
            values[x] = 0.0f;
            if (x < from || x >= to)
                continue;
            const auto alpha = static_cast<std::uint32_t>(coverage * 255.0f + 0.5f);
            std::uint32_t& pixel = pixels[m_left + x];
            if (alpha >= 255)
                pixel = color;
            else if (alpha > 0)
                pixel = Mix(color, pixel, alpha);
        }
    }
    plane.Forget(m_width);
}
