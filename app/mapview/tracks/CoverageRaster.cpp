#include "app/mapview/tracks/CoverageRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QImage>

namespace {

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
    auto divide = [](std::uint32_t sums) {
        sums += 0x800080u;
        return ((sums + ((sums >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    };
    const std::uint32_t even = (source & 0xFF00FFu) * a + (target & 0xFF00FFu) * b;
    const std::uint32_t odd = ((source >> 8) & 0xFF00FFu) * a + ((target >> 8) & 0xFF00FFu) * b;
    return divide(even) | (divide(odd) << 8);
}

#ifdef __SSE2__
// Two pixels' channels in 16-bit lanes, mixed as Mix does.
__m128i MixLanes(__m128i source, __m128i target, __m128i alpha)
{
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    __m128i sums = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(target, inverse));
    sums = _mm_add_epi16(sums, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(sums, _mm_srli_epi16(sums, 8)), 8);
}
#endif

// Lays an opaque colour over a row of pixels by their coverages (0 to 255), four at a time
// where the processor allows: a fitted frame of tracks blends millions of pixels.
void BlendRow(std::uint32_t* pixels, const std::uint8_t* alphas, int count, std::uint32_t color)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    for (; x + 4 <= count; x += 4) {
        std::uint32_t four = 0;
        std::memcpy(&four, alphas + x, 4);
        if (four == 0)
            continue;
        __m128i* target = reinterpret_cast<__m128i*>(pixels + x);
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(target, _mm_set1_epi32(static_cast<int>(color)));
            continue;
        }
        const __m128i lanes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(lanes, lanes);
        const __m128i pixelsIn = _mm_loadu_si128(target);
        const __m128i low =
            MixLanes(source, _mm_unpacklo_epi8(pixelsIn, zero), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high =
            MixLanes(source, _mm_unpackhi_epi8(pixelsIn, zero), _mm_unpackhi_epi32(pairs, pairs));
        _mm_storeu_si128(target, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        if (alphas[x] == 255)
            pixels[x] = color;
        else if (alphas[x] > 0)
            pixels[x] = Mix(color, pixels[x], alphas[x]);
    }
}

std::uint8_t ToAlpha(float coverage)
{
    return static_cast<std::uint8_t>(std::min(coverage, 1.0f) * 255.0f + 0.5f);
}

float Clamp01(float value)
{
    value = value < 0.0f ? 0.0f : value;
    return value > 1.0f ? 1.0f : value;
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
    const int first = std::max(0, static_cast<int>(std::floor(a.y())));
    // An edge may begin above a window that leaves out the rows of the shape's top.
    double x = a.x() + slope * std::max(0.0, first - a.y());
    const int last = std::min(m_height, static_cast<int>(std::ceil(b.y())));
    for (int y = first; y < last; ++y) {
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

void CoverageRaster::AddRoundSegment(QPointF a, QPointF b, double radius)
{
    a -= QPointF(m_left, m_top);
    b -= QPointF(m_left, m_top);
    // A pixel whose centre lies this far from the segment is no longer covered at all.
    const double reach = radius + 0.5;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lengthSq = dx * dx + dy * dy;
    const auto inverse = static_cast<float>(lengthSq > 0.0 ? 1.0 / lengthSq : 0.0);
    const int firstRow = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - reach)));
    const int endRow =
        std::min(m_height, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + reach)) + 1);
    const auto fdx = static_cast<float>(dx);
    const auto fdy = static_cast<float>(dy);
    const auto edge = static_cast<float>(reach);
    for (int y = firstRow; y < endRow; ++y) {
        const double centre = y + 0.5;
        // The part of the segment within reach of the row, widened by the reach on both sides.
        double low = 0.0;
        double high = 1.0;
        if (std::abs(dy) > 1e-9) {
            const double t0 = (centre - reach - a.y()) / dy;
            const double t1 = (centre + reach - a.y()) / dy;
            low = std::max(0.0, std::min(t0, t1));
            high = std::min(1.0, std::max(t0, t1));
            if (low > high)
                continue;
        }
        const double x0 = a.x() + low * dx;
        const double x1 = a.x() + high * dx;
        const int from = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - reach)));
        const int to = std::min(m_width, static_cast<int>(std::ceil(std::max(x0, x1) + reach)) + 1);
        if (from >= to)
            continue;
        m_union.Touch(y, from, to);
        float* row = &m_union.values[static_cast<std::size_t>(y) * std::size_t(m_width)];
        const auto py = static_cast<float>(centre - a.y());
        const auto startX = static_cast<float>(from + 0.5 - a.x());
        // Written without branches, so that the compiler runs it over several pixels at once.
        for (int x = from; x < to; ++x) {
            const float px = startX + static_cast<float>(x - from);
            const float t = Clamp01((px * fdx + py * fdy) * inverse);
            const float ex = px - t * fdx;
            const float ey = py - t * fdy;
            const float coverage = Clamp01(edge - std::sqrt(ex * ex + ey * ey));
            row[x] = row[x] < coverage ? coverage : row[x];
        }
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
    // The pixels under a shape lie in rows far apart and are seldom in the cache: asking for all
    // of them first lets the memory fetch them together rather than one row after another.
    for (int y = std::max(plane.firstRow, -m_top); y < std::min(plane.endRow, imageHeight - m_top);
         ++y) {
        const int from = std::max(plane.first[std::size_t(y)], -m_left);
        const int to = std::min(plane.end[std::size_t(y)], imageWidth - m_left);
        const uchar* row = bits + (m_top + y) * stride + std::ptrdiff_t(m_left) * 4;
        for (int x = from; x < to; x += 16)
            __builtin_prefetch(row + std::ptrdiff_t(x) * 4, 1);
        if (from < to)
            __builtin_prefetch(row + std::ptrdiff_t(to - 1) * 4, 1);
    }
    for (int y = plane.firstRow; y < plane.endRow; ++y) {
        float* values = &plane.values[static_cast<std::size_t>(y) * std::size_t(m_width)];
        const int first = plane.first[std::size_t(y)];
        const int end = plane.end[std::size_t(y)];
        if (first >= end)
            continue;
        m_alphas.resize(std::size_t(end - first));
        std::uint8_t* alphas = m_alphas.data() - first;
        if (single) {
            float sum = 0.0f;
            for (int x = first; x < end; ++x) {
                sum += values[x];
                alphas[x] = ToAlpha(std::abs(sum));
            }
        } else {
            for (int x = first; x < end; ++x)
                alphas[x] = ToAlpha(values[x]);
        }
        std::fill(values + first, values + end, 0.0f);
        const int imageY = m_top + y;
        const int from = std::max(first, -m_left);
        const int to = std::min(end, imageWidth - m_left);
        if (imageY < 0 || imageY >= imageHeight || from >= to)
            continue;
        auto* pixels = reinterpret_cast<std::uint32_t*>(bits + imageY * stride) + m_left;
        BlendRow(pixels + from, alphas + from, to - from, color);
    }
    plane.Forget(m_width);
}
