/*
 * Turns a track's points into clipped pixel polylines and paints them on the layers of one frame's
 * draw context: plain tracks as a line with an outline where a layer for it exists, selected ones
 * through ColoredTrackLines. Positions pass through the context's transform to exact pixels, then
 * into a polyline that hands pieces to a drawing lambda. These steps share one point buffer, so
 * two polylines must not be in use at once. While the pick record collects, a track is drawn
 * between its Reset and Store. Shadows of selected tracks gather in m_shadows until FinishSelected
 * is called.
 */
#include "app/mapview/tracks/TrackLines.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <QPainter>

#include "app/document/model/TrackI.h"
#include "app/mapview/palettes/PaletteI.h"
#include "app/mapview/tracks/ColoredTrackLines.h"
#include "app/mapview/tracks/DashCutter.h"
#include "app/mapview/tracks/DeletedRuns.h"
#include "app/mapview/tracks/DirectFills.h"
#include "app/mapview/tracks/TrackPens.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/tracks/TrackPolyline.h"
#include "app/mapview/tracks/UpperRegisters.h"
#include "baseui/ColorRef.h"

namespace {

constexpr double CLIP_MARGIN = 10.0;
constexpr std::uint32_t DELETED_COLOR = 0xFF000000;
constexpr int DELETED_WIDTH = 2;
// The dash-dot of a Qt::DashDotLine pen, in pixels for the deleted points' width.
const std::vector<double> DELETED_DASHES{4.0 * DELETED_WIDTH, 2.0 * DELETED_WIDTH,
                                         1.0 * DELETED_WIDTH, 2.0 * DELETED_WIDTH};
constexpr std::uint32_t ONE_POINT_COLOR = 0xFF00FF00;
constexpr int ONE_POINT_SIZE = 4;

// A piece of one pixel has no line to draw: it shows as the pen's dot.
void DrawPiece(QPainter& painter, const QPen& pen, const std::vector<QPoint>& points)
{
    painter.setPen(pen);
    if (points.size() == 1)
        painter.drawPoint(points.front());
    else
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// The same for a solid line with round caps.
void DrawPieceInRuns(QPainter& painter, const QPen& pen, const std::vector<QPoint>& points)
{
    // The painter path of DrawPolylineInRuns loops while first + 1 < count, so a lone point would
    // draw nothing there and takes the dot of DrawPiece instead.
    if (points.size() == 1)
        DrawPiece(painter, pen, points);
    else
        TrackPens::DrawPolylineInRuns(painter, pen, points.data(), static_cast<int>(points.size()));
}

// The same pixel or one of its eight neighbours.
bool NextTo(const QPoint& a, const QPoint& b)
{
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

ExactPixel ToPixel(const PixelAffine& affine, const TrackPoint& point)
{
    return affine.Apply(point.position.x, point.position.y);
}

}  // namespace

// The context is held by reference and must outlive this object. The clip box is worked out once
// here, so a later change of the client rectangle would not reach it.
TrackLines::TrackLines(const TrackDrawContext& context, bool showDeleted)
    : m_context(context),
      m_showDeleted(showDeleted),
      m_clip(WidenedClientBox(context.clientRect, CLIP_MARGIN))
{
    if (context.shadowLayer)
        m_shadows.emplace(*context.shadowLayer, context.shadowStrokes,
                          context.composeShadowStrokes);
}

void TrackLines::FinishSelected()
{
    if (m_shadows)
        m_shadows->Finish();
}

// Invalid points are skipped without a break, so the line runs straight between their valid
// neighbours. The polyline still gets indices into the full point list: with point 1 invalid,
// points 0, 1, 2 become Start with 0 and Add with 2. Finish runs even if no point was valid.
void TrackLines::WalkValidPoints(const TrackI& track, TrackPolyline& polyline) const
{
    const PixelAffine affine = m_context.transform->GetPixelAffine();
    const std::vector<TrackPoint>& points = track.GetTrackData().points;
    bool started = false;
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (!points[index].IsValid())
            continue;
        const ExactPixel pixel = ToPixel(affine, points[index]);
        if (started) {
            polyline.Add(pixel, static_cast<int>(index));
        } else {
            polyline.Start(pixel, static_cast<int>(index));
            started = true;
        }
    }
    polyline.Finish();
}

// Works from two opposite corners of the valid points' box instead of the points themselves. An
// empty box gives false, which leaves the track to the full walk.
bool TrackLines::FitsOnePixel(const TrackI& track)
{
    const TrackBox box = track.GetCalcData().GetValidBox();
    if (box.IsEmpty())
        return false;
    const CoordTransformI& transform = *m_context.transform;
    const ExactPixel low = transform.GeoToPixelExact({box.min.x, box.min.y});
    const ExactPixel high = transform.GeoToPixelExact({box.max.x, box.max.y});
    // This test has to precede the rounding, since RoundInside is used here only for pixels known
    // to lie in the clip box.
    if (!InsideBox(m_clip, low) || !InsideBox(m_clip, high))
        return false;
    const QPoint pixel = RoundInside(low);
    if (pixel != RoundInside(high))
        return false;
    m_buffer.assign(1, pixel);
    return true;
}

// While the context holds no outline layer, each call asks the opener again. The result can be
// null, so callers must test it.
QPainter* TrackLines::OutlineLayer() const
{
    if (!m_context.outlineLayer && m_context.openOutlineLayer)
        return m_context.openOutlineLayer();
    return m_context.outlineLayer;
}

void TrackLines::DrawPlain(const TrackI& track, const TrackDrawRecord& record)
{
    if (!m_context.transform || !m_context.trackLayer || track.GetPointCount() == 0)
        return;
    // A highlighted track puts its line on the track layer and its outline on the shadow layer.
    // Any other track moves one step down: outline on the outline layer, line on the shadow layer.
    // If either of those two is null, its line stays on the track layer.
    QPainter* line = m_context.trackLayer;
    QPainter* outline = m_context.shadowLayer;
    if (record.style != TrackDrawRecord::HIGHLIGHTED) {
        outline = OutlineLayer();
        if (m_context.shadowLayer && outline)
            line = m_context.shadowLayer;
    }
    using TrackPens::MakePen;
    // DrawPolylineInRuns lets a bevel pen use the direct fills only up to width 2; a wider line is
    // painted in runs of eight segments. The outline pen has round joins and so no such width
    // limit.
    const QPen linePen =
        MakePen(ColorRefs::ToArgb(record.lineColor), record.lineWidth, Qt::BevelJoin, Qt::RoundCap);
    const QPen outlinePen = MakePen(ColorRefs::ToArgb(record.outlineColor), record.outlineWidth,
                                    Qt::RoundJoin, Qt::RoundCap);
    line->setRenderHint(QPainter::Antialiasing, true);
    if (outline)
        outline->setRenderHint(QPainter::Antialiasing, true);

    auto draw = [&](const std::vector<QPoint>& points) {
        if (outline)
            DrawPieceInRuns(*outline, outlinePen, points);
        DrawPieceInRuns(*line, linePen, points);
        ClearUpperVectorRegisters();
    };
    TrackPickRecord* pick = m_context.pick;
    const bool collect = pick && pick->CollectsPlain();
    // A collecting pick record needs the points and segments offered by the walk, so the one-pixel
    // shortcut is taken only when nothing is collected.
    if (!collect && FitsOnePixel(track)) {
        draw(m_buffer);
        return;
    }
    if (collect)
        pick->Reset();
    TrackPolyline polyline(m_clip, m_buffer, draw, collect ? pick : nullptr);
    WalkValidPoints(track, polyline);
    if (collect)
        pick->Store(record.trackId, TrackPickRecord::PLAIN_LIST);
}

// The order matters: coloured lines first, then deleted points, then the marker, so that later
// parts lie on top on the track layer. The pick record is reset before and stored after them,
// which files valid and deleted points of the track as one entry.
void TrackLines::DrawSelected(const TrackI& track, const TrackDrawRecord& record,
                              const PaletteI& palette, bool pointsOnly)
{
    if (!m_context.transform || !m_context.trackLayer)
        return;
    TrackPickRecord* pick = m_context.pick;
    const bool collect = pick && pick->CollectsSelected();
    if (collect)
        pick->Reset();
    const int validCount = track.GetNav().GetValidCount();
    // The block ends the life of the coloured lines before DrawDeleted builds its own polyline on
    // the same m_buffer.
    if (validCount > 0 && !pointsOnly) {
        ColoredTrackLines lines(record, palette,
                                {m_context.trackLayer, m_shadows ? &*m_shadows : nullptr},
                                *m_context.transform, m_clip, collect ? pick : nullptr, m_buffer);
        lines.Draw(track);
    }
    if (m_showDeleted)
        DrawDeleted(track, collect ? pick : nullptr);
    // A single valid point has no segment to show it, so it gets a marker, even when pointsOnly
    // left out the coloured lines.
    if (validCount == 1)
        DrawOnePointMarker(track, record, palette);
    ClearUpperVectorRegisters();
    if (collect)
        pick->Store(record.trackId, TrackPickRecord::SELECTED_LIST);
}

void TrackLines::DrawDeleted(const TrackI& track, TrackPickRecord* pick)
{
    std::vector<int> deleted;
    track.GetNav().GetFilteredList(deleted);
    if (deleted.empty())
        return;
    const std::vector<TrackPoint>& points = track.GetTrackData().points;
    QPen pen = TrackPens::MakePen(DELETED_COLOR, DELETED_WIDTH, Qt::BevelJoin, Qt::FlatCap);
    pen.setStyle(Qt::DashDotLine);
    QPainter& layer = *m_context.trackLayer;
    layer.setRenderHint(QPainter::Antialiasing, true);
    // Qt's dash stroker costs per vertex of the dashed line, and at a far zoom that line runs
    // along every track; our own fills lay the dashes down as round-ended pieces for a fraction.
    const std::optional<DirectFills::Target> direct = DirectFills::TargetOf(layer, pen.color());
    // At width 2 the pattern is 8 pixels drawn, 4 empty, 2 drawn, 4 empty, repeating every 18.
    DashCutter cutter(DELETED_DASHES, DELETED_WIDTH / 2.0);
    auto draw = [&](const std::vector<QPoint>& piece) {
        if (direct)
            DirectFills::StrokeRoundDashes(*direct, DELETED_COLOR, DELETED_WIDTH, piece.data(),
                                           static_cast<int>(piece.size()), cutter);
        else
            DrawPiece(layer, pen, piece);
    };
    // Only the ends inside count for picking, not the dashed segments.
    TrackPolyline polyline(m_clip, m_buffer, draw, nullptr);
    const PixelAffine affine = m_context.transform->GetPixelAffine();
    // A break is only noted in 'broken' and acted on at the next point, because whether the line
    // is cut depends on where that point falls. Several breaks in a row count as one.
    bool started = false;
    bool broken = false;
    // The pixel of the last point, when it lies inside.
    std::optional<QPoint> last;
    DeletedRuns::ForEach(deleted, static_cast<int>(points.size()), [&](int index) {
        if (index == DeletedRuns::BREAK) {
            broken = true;
            return;
        }
        const ExactPixel pixel = ToPixel(affine, points[std::size_t(index)]);
        const bool inside = InsideBox(m_clip, pixel);
        // Outside the clip box the default QPoint is a filler: each later use of 'rounded' first
        // checks 'inside'.
        const QPoint rounded = inside ? RoundInside(pixel) : QPoint();
        if (pick && inside)
            pick->OfferPoint({rounded.x(), rounded.y()}, index);
        // Pieces that meet within a pixel are one line: the kept points between them lie under
        // it, and at a far zoom thousands of pieces share a few pixels, which the polyline then
        // draws as few vertices, as it does the line of the kept points.
        if (broken && !(inside && last && NextTo(*last, rounded))) {
            // With the last point at (100, 50), a point after a break at (101, 51) carries the
            // line on, while one at (102, 50) starts a new piece. If either of the two lies
            // outside the clip box, the line is always cut.
            polyline.Finish();
            started = false;
        }
        broken = false;
        if (started)
            polyline.Add(pixel, index);
        else
            polyline.Start(pixel, index);
        started = true;
        last = inside ? std::optional<QPoint>(rounded) : std::nullopt;
    });
    polyline.Finish();
}

// The marker is a hollow ring around the only valid point, in the track's line colour when the
// palette has no parameter and in a fixed colour otherwise.
void TrackLines::DrawOnePointMarker(const TrackI& track, const TrackDrawRecord& record,
                                    const PaletteI& palette)
{
    const int index = track.GetNav().GetFirstValid();
    const std::vector<TrackPoint>& points = track.GetTrackData().points;
    if (index < 0 || index >= static_cast<int>(points.size()))
        return;
    // No clip test has been made for this point, so it is rounded with RoundPixel and not with
    // RoundInside.
    const QPoint pixel =
        RoundPixel(ToPixel(m_context.transform->GetPixelAffine(), points[std::size_t(index)]));
    const std::uint32_t color = palette.GetParameterCode() == PaletteParameter::NONE
                                    ? ColorRefs::ToArgb(record.lineColor)
                                    : ONE_POINT_COLOR;
    QPainter& layer = *m_context.trackLayer;
    layer.setRenderHint(QPainter::Antialiasing, true);
    layer.setPen(TrackPens::MakePen(color, 2, Qt::RoundJoin, Qt::RoundCap));
    layer.setBrush(Qt::NoBrush);
    // For a pixel at (100, 50) the ellipse spans 98 to 102 across and 48 to 52 down, before the
    // pen's width is added.
    const int half = ONE_POINT_SIZE / 2;
    layer.drawEllipse(QRectF(pixel.x() - half, pixel.y() - half, ONE_POINT_SIZE, ONE_POINT_SIZE));
}
