#include "app/mapview/tracks/DirectFills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QVarLengthArray>

#include "app/mapview/tracks/CoverageRaster.h"
#include "app/mapview/tracks/DashCutter.h"
#include "app/mapview/tracks/PixelLength.h"

namespace {

// Longer segments are cut, so that a diagonal one does not sweep a window mostly empty.
constexpr double MAX_PIECE_LENGTH = 32.0;
// Pieces of a polyline gather while their window stays below this many pixels: a larger one
// costs more to clear and sum than the fills it saves.
constexpr long MAX_STROKE_WINDOW = 16384;
constexpr long MAX_POLYGON_WINDOW = 65536;

// One window serves every fill of the thread, so that small fills allocate nothing.
CoverageRaster& SharedRaster()
{
    thread_local CoverageRaster raster;
    return raster;
}

long Area(const CoverageRaster::Window& window)
{
    return long(window.width) * long(window.height);
}

// The window's rows on the image (and a row beyond each side); false when none are. The rows of a
// shape's coverage are computed apart, so leaving out rows changes none of the others: a band of
// a frame drawn on its own pays only for its rows.
bool OnImageRows(CoverageRaster::Window& window, const QImage& image)
{
    const int top = std::max(window.top, -1);
    const int bottom = std::min(window.top + window.height, image.height() + 1);
    if (bottom <= top || window.left >= image.width() + 1 || window.left + window.width <= -1)
        return false;
    window.top = top;
    window.height = bottom - top;
    return true;
}

struct Bounds
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    Bounds United(const Bounds& other) const
    {
        return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
                std::max(maxY, other.maxY)};
    }
    CoverageRaster::Window Window() const
    {
        return CoverageRaster::Enclosing(minX, minY, maxX, maxY);
    }
};

// The round-ended pieces of a polyline, gathered while their window stays small and then laid
// down as one shape: their union is the line with round caps and round joins.
class RoundStroke
{
public:
    RoundStroke(const DirectFills::Target& target, std::uint32_t color, double width)
        : m_target(target), m_color(color), m_radius(width / 2.0)
    {}

    void AddSegment(const QPointF& from, const QPointF& to)
    {
        const QPointF along = to - from;
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(PixelLength(along) / MAX_PIECE_LENGTH)));
        for (int piece = 0; piece < pieces; ++piece)
            AddPiece(from + along * (double(piece) / pieces),
                     from + along * (double(piece + 1) / pieces));
    }

    void Flush()
    {
        if (m_pieces.empty())
            return;
        CoverageRaster::Window window = m_bounds.Window();
        if (OnImageRows(window, *m_target.image)) {
            CoverageRaster& raster = SharedRaster();
            raster.Reset(window.left, window.top, window.width, window.height);
            for (const auto& [from, to] : m_pieces)
                raster.AddRoundSegment(from, to, m_radius);
            raster.BlendInto(*m_target.image, m_color);
        }
        m_pieces.clear();
    }

private:
    void AddPiece(const QPointF& from, const QPointF& to)
    {
        const Bounds bounds{
            std::min(from.x(), to.x()) - m_radius, std::min(from.y(), to.y()) - m_radius,
            std::max(from.x(), to.x()) + m_radius, std::max(from.y(), to.y()) + m_radius};
        if (!m_pieces.empty() && Area(m_bounds.United(bounds).Window()) > MAX_STROKE_WINDOW)
            Flush();
        m_bounds = m_pieces.empty() ? bounds : m_bounds.United(bounds);
        m_pieces.emplace_back(from, to);
    }

    const DirectFills::Target& m_target;
    std::uint32_t m_color;
    double m_radius;
    std::vector<std::pair<QPointF, QPointF>> m_pieces;
    Bounds m_bounds;
};

// Whether every point of a short polyline lies within half a pixel of the line between its ends,
// which then draws it alike: a dash is a few pixels long, and drawn piece by piece it costs
// several times its chord.
bool NearChord(const QPointF* points, int count)
{
    constexpr double TOLERANCE = 0.5;
    const QPointF chord = points[count - 1] - points[0];
    const double length = PixelLength(chord);
    for (int i = 1; i + 1 < count; ++i) {
        const QPointF offset = points[i] - points[0];
        const double across =
            length > 0.0 ? std::abs(chord.x() * offset.y() - chord.y() * offset.x()) / length
                         : PixelLength(offset);
        if (across > TOLERANCE)
            return false;
    }
    return true;
}

}  // namespace

namespace DirectFills {

std::optional<Target> TargetOf(const QPainter& painter, const QColor& color)
{
    if (color.alpha() != 255 || !painter.isActive() ||
        !painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || painter.hasClipping())
        return std::nullopt;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    // A shared image would be copied on the first write, away from under the painter.
    if (image->format() != QImage::Format_ARGB32_Premultiplied ||
        image->devicePixelRatio() != 1.0 || !image->isDetached())
        return std::nullopt;
    const QTransform& transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return std::nullopt;
    return Target{image, QPointF(transform.dx(), transform.dy())};
}

void StrokeRoundPolyline(const Target& target, std::uint32_t argb, double width,
                         const QPoint* points, int count)
{
    RoundStroke stroke(target, argb, width);
    for (int i = 0; i + 1 < count; ++i)
        stroke.AddSegment(points[i] + target.offset, points[i + 1] + target.offset);
    stroke.Flush();
}

void StrokeRoundDashes(const Target& target, std::uint32_t argb, double width, const QPoint* points,
                       int count, DashCutter& cutter)
{
    thread_local std::vector<QPointF> moved;
    moved.clear();
    for (int i = 0; i < count; ++i)
        moved.push_back(points[i] + target.offset);
    RoundStroke stroke(target, argb, width);
    cutter.Cut(moved.data(), count, [&stroke](const QPointF* dash, int length) {
        if (length <= 2 || NearChord(dash, length)) {
            stroke.AddSegment(dash[0], dash[length - 1]);
            return;
        }
        for (int i = 0; i + 1 < length; ++i)
            stroke.AddSegment(dash[i], dash[i + 1]);
    });
    stroke.Flush();
}

bool FillPolygon(const Target& target, std::uint32_t argb, const QPointF* points, int count)
{
    if (count < 3)
        return true;
    QVarLengthArray<QPointF, 32> moved(points, points + count);
    double minX = moved[0].x() + target.offset.x();
    double minY = moved[0].y() + target.offset.y();
    double maxX = minX;
    double maxY = minY;
    for (QPointF& point : moved) {
        point += target.offset;
        minX = std::min(minX, point.x());
        minY = std::min(minY, point.y());
        maxX = std::max(maxX, point.x());
        maxY = std::max(maxY, point.y());
    }
    CoverageRaster::Window window = CoverageRaster::Enclosing(minX, minY, maxX, maxY);
    if (Area(window) > MAX_POLYGON_WINDOW)
        return false;
    if (!OnImageRows(window, *target.image))
        return true;
    CoverageRaster& raster = SharedRaster();
    raster.Reset(window.left, window.top, window.width, window.height);
    raster.AddPolygon(moved.constData(), count);
    raster.BlendInto(*target.image, argb);
    return true;
}

}  // namespace DirectFills
