/*
 * Draw asks for the stroke surface on every call and paints directly when it gets none. Otherwise
 * Stroke paints the shadow and marks it pending, while the outline is copied into a queue, since
 * it has to end up above the composed shadow. Finish must follow the last Draw: it composes first,
 * then paints the queued outlines in the order they came and empties the queue.
 */
#include "app/mapview/tracks/SelectedShadows.h"

#include <QPainter>

#include "app/mapview/tracks/TrackPens.h"

SelectedShadows::SelectedShadows(QPainter& layer, Strokes strokes, Compose compose)
    : m_layer(layer), m_strokes(std::move(strokes)), m_compose(std::move(compose))
{
    // Strokes that nothing can compose would never reach the layer, so Draw is sent down its
    // direct path.
    if (!m_compose)
        m_strokes = nullptr;
}

void SelectedShadows::Draw(const std::vector<QPoint>& polyline, const QPen& pen, bool arrowHead,
                           const QPen* outline)
{
    if (polyline.size() < 2)
        return;
    const int count = static_cast<int>(polyline.size());
    QPainter* strokes = m_strokes ? m_strokes() : nullptr;
    if (!strokes) {
        m_layer.setRenderHint(QPainter::Antialiasing, true);
        m_layer.setPen(pen);
        m_layer.drawPolyline(polyline.data(), count);
        if (arrowHead)
            TrackPens::DrawArrowHead(m_layer, polyline[count - 2], polyline[count - 1],
                                     pen.widthF(), pen.color());
        if (outline) {
            m_layer.setPen(*outline);
            m_layer.drawPolyline(polyline.data(), count);
        }
        return;
    }
    Stroke(*strokes, polyline, pen, arrowHead);
    if (outline) {
        m_outlinePoints.insert(m_outlinePoints.end(), polyline.begin(), polyline.end());
        // Each outline stores just its end and starts where the previous one stopped: polylines of
        // 4 and 3 points get ends 4 and 7.
        m_outlines.push_back({m_outlinePoints.size(), *outline});
    }
}

void SelectedShadows::Stroke(QPainter& strokes, const std::vector<QPoint>& polyline,
                             const QPen& pen, bool arrowHead)
{
    QColor color = pen.color();
    // Finish composes with a single opacity, that of the last shadow stroked, so shadows drawn
    // between two calls of it need to share one.
    m_opacity = color.alphaF();
    color.setAlpha(255);
    QPen opaque = pen;
    opaque.setColor(color);
    const Qt::PenCapStyle cap = pen.capStyle();
    // Round caps let the short runs meet without notches; a different cap of the pen is drawn
    // separately at the ends below.
    opaque.setCapStyle(Qt::RoundCap);
    const int count = static_cast<int>(polyline.size());
    strokes.setRenderHint(QPainter::Antialiasing, true);
    TrackPens::DrawPolylineInRuns(strokes, opaque, polyline.data(), count);
    // The pen's own cap at the start; at the end an arrowhead covers it, else it is round.
    if (cap == Qt::SquareCap) {
        TrackPens::DrawSquareEndedLine(strokes, polyline[0], polyline[1], pen.widthF(), color);
        if (!arrowHead)
            TrackPens::DrawSquareEndedLine(strokes, polyline[count - 2], polyline[count - 1],
                                           pen.widthF(), color);
    } else if (cap != Qt::RoundCap) {
        opaque.setCapStyle(cap);
        strokes.setPen(opaque);
        strokes.drawPolyline(polyline.data(), 2);
        if (!arrowHead)
            strokes.drawPolyline(polyline.data() + count - 2, 2);
    }
    if (arrowHead)
        TrackPens::DrawArrowHead(strokes, polyline[count - 2], polyline[count - 1], pen.widthF(),
                                 color);
    m_pending = true;
}

void SelectedShadows::Finish()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_compose(m_opacity);
    m_layer.setRenderHint(QPainter::Antialiasing, true);
    std::size_t start = 0;
    for (const Outline& outline : m_outlines) {
        const QPoint* points = m_outlinePoints.data() + start;
        const int count = static_cast<int>(outline.end - start);
        // Runs overlap where they meet, which would show in a translucent pen, so other outlines
        // are drawn as one polyline.
        if (outline.pen.capStyle() == Qt::RoundCap && outline.pen.color().alpha() == 255) {
            TrackPens::DrawPolylineInRuns(m_layer, outline.pen, points, count);
        } else {
            m_layer.setPen(outline.pen);
            m_layer.drawPolyline(points, count);
        }
        start = outline.end;
    }
    m_outlinePoints.clear();
    m_outlines.clear();
}
