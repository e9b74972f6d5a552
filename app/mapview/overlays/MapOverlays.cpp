/*
 * Paints the scale, its bar, the centre cross, the mouse labels and the frame rate with the
 * caller's QPainter, taking the wording from MapOverlayTexts. The two scale functions return the
 * rectangle they covered; a caller passes the boxes drawn earlier to DrawScaleBar, which moves up
 * until it is clear of them, so the bar has to be drawn after them. The labels look up their track
 * in TrackTreeHolder at each call and hold nothing between frames. Functions that set pens or
 * brushes directly save and restore the painter around it.
 */
#include "app/mapview/overlays/MapOverlays.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>
#include <QPen>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/mapview/overlays/MapOverlayTexts.h"
#include "app/mapview/tracks/SpriteSheet.h"
#include "baseui/GdiplusText.h"
#include "trackbase/TrackPointEx.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackbase/TrackTreeReaderI.h"

namespace MapOverlays {

namespace {

const std::uint32_t kTextColor = 0xFFFFFF;
const std::uint32_t kOutlineColor = 0x444444;
const QRgb kBoxColor = 0x80808080;
const int kTextSize = 12;
const int kPointLabelSize = 10;

const GdiplusText::Anchor kTopLeft = 0x00;
const GdiplusText::Anchor kBottomLeft = 0x20;
const GdiplusText::Anchor kBottomCentre = 0x21;
const GdiplusText::Anchor kBottomRight = 0x22;

// White text on the grey box: the scale and the frame rate. Returns the box.
QRectF DrawBoxedText(QPainter& painter, const std::wstring& text, const QPointF& at,
                     GdiplusText::Anchor anchor)
{
    GdiplusText painterText(L"Arial", kTextSize, kTextColor, GdiplusText::Regular);
    painterText.SetRect(true);
    painterText.SetRectColor(QColor::fromRgba(kBoxColor));
    return painterText.DrawTextW(painter, text, at, anchor);
}

// White outlined text: the mouse labels.
void DrawLabel(QPainter& painter, const std::wstring& text, int size, const QPointF& at)
{
    GdiplusText label(L"Arial", size, kTextColor, GdiplusText::Regular);
    label.SetColor(kTextColor, kOutlineColor);
    label.SetOutline(true);
    label.DrawTextW(painter, text, at, kBottomLeft);
}

// Draws one stretch of the scale bar, from and to being pixel offsets from left. The pen stays set
// on the painter, so the caller has to save and restore it.
void DrawBarPart(QPainter& painter, double from, double to, double left, double y, QRgb color)
{
    QPen pen{QColor::fromRgba(color)};
    pen.setWidth(7);
    // Qt's default square cap would lengthen each part by half the pen width at both ends and make
    // neighbouring quarters overlap.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(left + from, y), QPointF(left + to, y));
}

// The box of the scale bar with its label above it, the bar's middle at y.
QRectF BarBox(QPainter& painter, const std::wstring& label, int left, int right, int y)
{
    // The font, size and style must match those in DrawBoxedText, which draws this label later;
    // otherwise the measured box would not be the drawn one.
    GdiplusText text(L"Arial", kTextSize, kTextColor, GdiplusText::Regular);
    const QSizeF size = text.GetSize(painter, label);
    // The label's grey box reaches a little beyond its text.
    const double labelTop = y - 5 - size.height() - 2;
    const double labelHalf = size.width() / 2 + 2;
    // The same middle, integer division included, at which DrawScaleBar anchors the label.
    const double middle = (left + right) / 2 + 1;
    // A short bar can be narrower than its label, so each side takes whichever reaches further
    // out.
    return QRectF(QPointF(std::min<double>(left - 1, middle - labelHalf), labelTop),
                  QPointF(std::max<double>(right + 1, middle + labelHalf), y + 4));
}

// How far the box must go up to stand clear of the others: above each one it would overlap.
int RaiseClear(const QRectF& box, const std::vector<QRectF>& keepClear)
{
    double raise = 0;
    // Moving clear of one box can push into another that was already tested, so the list is gone
    // through again until nothing moves. The raise only grows, so a box once cleared stays
    // cleared, and one pass per box plus a last one to confirm is enough.
    for (size_t pass = 0; pass <= keepClear.size(); ++pass) {
        bool moved = false;
        for (const QRectF& other : keepClear) {
            const QRectF raised = box.translated(0, -raise);
            if (!other.isEmpty() && raised.intersects(other)) {
                // Pixel y grows downwards: with the raised bottom at 500 and the other box's top
                // at 480 this adds 22, which puts the bottom at 478, 2 pixels above it.
                raise += raised.bottom() - other.top() + 2;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    // Rounded up, since cutting off the fraction could leave the box short of the gap.
    return static_cast<int>(std::ceil(raise));
}

// The names of the track's file, its folders and the track itself, outermost first.
std::vector<std::wstring> TrackNames(int track)
{
    const boost::shared_ptr<const TrackTreeReaderI> reader =
        TrackTreeHolder::Instance().GetReader();
    // The list starts at the track and runs outwards, which is why the loop below reads it
    // backwards.
    std::vector<int> ids{track};
    if (!TrackTreeAlg(reader.get()).GetParentage(track, ids))
        return {};
    std::vector<std::wstring> names;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        names.push_back(reader->GetNode(*id).name);
    return names;
}

}  // namespace

QRectF DrawScaleText(QPainter& painter, const QRect& clip, double metresPerPixel,
                     UnitsConv::MeasuringSystem system, double raise)
{
    // Adding the width gives the edge just past the last pixel, where QRect::right() would be one
    // less. The raise is subtracted because y grows downwards.
    const QPointF at(clip.x() + clip.width() - 6, clip.y() + clip.height() - 7 - raise);
    return DrawBoxedText(painter, MapOverlayTexts::ScaleText(metresPerPixel, system), at,
                         kBottomRight);
}

QRectF DrawScaleBar(QPainter& painter, const QRect& clip, double metresPerPixel,
                    UnitsConv::MeasuringSystem system, const std::vector<QRectF>& keepClear)
{
    MapOverlayTexts::ScaleBar bar;
    if (!MapOverlayTexts::ChooseScaleBar(metresPerPixel, system, bar))
        return QRectF();
    const int left = clip.x() + 8;
    const double length = bar.pixels;
    const int right = left + static_cast<int>(length);
    const std::wstring label = MapOverlayTexts::ScaleBarText(bar);
    // The box is measured at the resting height, 11 pixels above the bottom edge, and the raise it
    // needs is then taken off. In a clip ending at 600 a raise of 22 moves the bar from 589 to
    // 567.
    const int y =
        clip.y() + clip.height() - 11 -
        RaiseClear(BarBox(painter, label, left, right, clip.y() + clip.height() - 11), keepClear);
    painter.save();
    // Without antialiasing the thin frame stays sharp instead of being smeared over neighbouring
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRgb light = 0xD8FFFFFF;
    const QRgb dark = 0xA0404040;
    DrawBarPart(painter, 0, length / 4, left, y, light);
    DrawBarPart(painter, length / 4, length / 2, left, y, dark);
    DrawBarPart(painter, length / 2, length * 3 / 4, left, y, light);
    DrawBarPart(painter, length * 3 / 4, length, left, y, dark);
    painter.setPen(QPen(QColor::fromRgba(0xFFA0A0A0), 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen makes drawRect cover one pixel more than the given width and height: 8 rows
    // from y - 4, and the columns from left - 1 to right. The rectangle united into the result
    // below counts this extra pixel.
    painter.drawRect(left - 1, y - 4, right - left + 1, 7);
    painter.restore();
    return DrawBoxedText(painter, label, QPointF((left + right) / 2 + 1, y - 5), kBottomCentre)
        .united(QRectF(left - 1, y - 4, right - left + 2, 8));
}

void DrawCenterCross(QPainter& painter, const QRect& clip, bool showMap)
{
    const int cx = clip.x() + clip.width() / 2;
    const int cy = clip.y() + clip.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(showMap ? 0xFF000000 : 0xFFC0C0C0), 1));
    // Each arm runs from 7 to 2 pixels off the centre, which leaves one free pixel between the
    // arms and the centre dot.
    painter.drawLine(cx - 7, cy, cx - 2, cy);
    painter.drawLine(cx, cy - 7, cx, cy - 2);
    painter.drawLine(cx + 2, cy, cx + 7, cy);
    painter.drawLine(cx, cy + 2, cx, cy + 7);
    painter.setPen(QPen(QColor::fromRgba(0xFF202020), 1));
    painter.drawPoint(cx, cy);
    painter.restore();
}

void DrawPointLabel(QPainter& painter, SpriteSheet& sprites, const CoordTransformI& transform,
                    int track, int index)
{
    // The shared pointer keeps the track alive while its point is read.
    const boost::shared_ptr<TrackI> object = TrackTreeHolder::Instance().GetTrack(track);
    TrackPointEx point;
    if (!object || !object->GetPointEx(index, point))
        return;
    const PixelPoint pixel = transform.GeoToPixel({point.position.x, point.position.y});
    // The text is anchored by its bottom left corner, 5 pixels right of and above the point. The
    // sprite comes after it and so lies on top where they meet.
    DrawLabel(painter, MapOverlayTexts::PointLabelText(point.speed, point.time), kPointLabelSize,
              QPointF(pixel.first + 5, pixel.second - 5));
    sprites.Draw(SpriteSheet::HOVERED_POINT, pixel.first, pixel.second, painter);
}

void DrawSegmentMark(QPainter& painter, const std::pair<double, double>& at)
{
    // Rounding centres the ring on a whole coordinate: 10.4, 20.6 gives the centre 10, 21 and a
    // square from 9, 20 to 11, 22.
    const QRectF ring(std::round(at.first) - 1, std::round(at.second) - 1, 2, 2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // White has to come first. Both pens follow the same circle of radius 1: the white one reaches
    // out to 2.5 and the black one to 2, leaving a thin white rim. The black stroke also reaches
    // inwards to the centre, so the core is filled without a brush.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(ring);
    painter.restore();
}

void DrawTrackLabel(QPainter& painter, int track, const PixelPoint& pixel)
{
    // When the parentage is not found the list of names is empty, and so is the label's text.
    DrawLabel(painter, MapOverlayTexts::TrackLabelText(TrackNames(track)), kTextSize,
              QPointF(pixel.first + 5, pixel.second - 5));
}

void DrawFrameRate(QPainter& painter, double fps)
{
    DrawBoxedText(painter, MapOverlayTexts::FpsText(fps), QPointF(7, 6), kTopLeft);
}

}  // namespace MapOverlays
