#include "app/mapview/DirectFills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "app/mapview/CoverageRaster.h"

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

// Pixel distances: std::hypot's care for overflow costs more than the fill of a short piece.
double Length(const QPointF& vector)
{
    return std::sqrt(vector.x() * vector.x() + vector.y() * vector.y());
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

// The round-ended pieces of a polyline, each a polygon of the same orientation, gathered while
// their window stays small and then filled as one shape.
class RoundStroke
{
public:
    RoundStroke(const DirectFills::Target& target, std::uint32_t color, double width)
        : m_target(target), m_color(color), m_radius(width / 2.0)
    {
        // Enough corners that an arc strays from the circle by under a tenth of a pixel: the
        // gap r (1 - cos(a / 2)) for a step of a is about r a^2 / 8.
        const int steps = std::clamp(static_cast<int>(std::ceil(3.5 * std::sqrt(m_radius))), 4, 16);
        for (int step = 0; step <= steps; ++step) {
            const double angle = M_PI * step / steps;
            m_arc.emplace_back(std::cos(angle), std::sin(angle));
        }
    }

    void AddSegment(const QPointF& from, const QPointF& to)
    {
        const QPointF along = to - from;
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(Length(along) / MAX_PIECE_LENGTH)));
        for (int piece = 0; piece < pieces; ++piece)
            AddPiece(from + along * (double(piece) / pieces),
                     from + along * (double(piece + 1) / pieces));
    }


    void Flush()
    {
        if (m_points.empty())
            return;
        const CoverageRaster::Window window = m_bounds.Window();
        CoverageRaster& raster = SharedRaster();
        raster.Reset(window.left, window.top, window.width, window.height);
        std::size_t start = 0;
        for (int corners : m_corners) {
            raster.AddPolygon(m_points.data() + start, corners);
            raster.Unite();
            start += std::size_t(corners);
        }
        raster.BlendInto(*m_target.image, m_color);
        m_points.clear();
        m_corners.clear();
    }

private:
    void AddPiece(const QPointF& from, const QPointF& to)
    {
        const Bounds bounds{
            std::min(from.x(), to.x()) - m_radius, std::min(from.y(), to.y()) - m_radius,
            std::max(from.x(), to.x()) + m_radius, std::max(from.y(), to.y()) + m_radius};
        if (!m_points.empty() && Area(m_bounds.United(bounds).Window()) > MAX_STROKE_WINDOW)
            Flush();
        m_bounds = m_points.empty() ? bounds : m_bounds.United(bounds);
        const QPointF along = to - from;
        const double length = Length(along);
        const QPointF unit = length > 0.0 ? along / length : QPointF(1.0, 0.0);
        const QPointF side(-unit.y(), unit.x());
        // Around the end from one side to the other, then back to the start. The start is
        // round only at the polyline's first point: elsewhere the round end of the piece
        // before covers the outside of the join, whichever way the line turns.
        const std::size_t size = m_points.size();
        for (const QPointF& turn : m_arc)
            m_points.push_back(to + (side * turn.x() + unit * turn.y()) * m_radius);
        if (m_started) {
            m_points.push_back(from - side * m_radius);
            m_points.push_back(from + side * m_radius);
        } else {
            for (const QPointF& turn : m_arc)
                m_points.push_back(from - (side * turn.x() + unit * turn.y()) * m_radius);
        }
        m_corners.push_back(static_cast<int>(m_points.size() - size));
        m_started = true;
    }

    const DirectFills::Target& m_target;
    std::uint32_t m_color;
    double m_radius;
    std::vector<QPointF> m_arc;  // unit vectors over a half turn
    std::vector<QPointF> m_points;
    std::vector<int> m_corners;  // of each polygon in m_points
    Bounds m_bounds;
    bool m_started = false;  // a piece of the polyline came before
};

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

bool FillPolygon(const Target& target, std::uint32_t argb, const QPolygonF& polygon)
{
    if (polygon.size() < 3)
        return true;
    const QRectF box = polygon.boundingRect().translated(target.offset);
    const CoverageRaster::Window window =
        CoverageRaster::Enclosing(box.left(), box.top(), box.right(), box.bottom());
    if (Area(window) > MAX_POLYGON_WINDOW)
        return false;
    CoverageRaster& raster = SharedRaster();
    raster.Reset(window.left, window.top, window.width, window.height);
    const QPolygonF moved = polygon.translated(target.offset);
    raster.AddPolygon(moved.constData(), static_cast<int>(moved.size()));
    raster.BlendInto(*target.image, argb);
    return true;
}

}  // namespace DirectFills
