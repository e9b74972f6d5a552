/*
 * Turns a track's valid points into clipped pixel segments and paints them with a colour looked up
 * per segment. The constructor settles the colour source, the merge distance and the pens; Draw
 * then walks the points and passes each visible segment to DrawSegment, which feeds the track
 * layer, the shadow and the pick record. Plain lines and shadows gather in m_valueLine and
 * m_shadow until a gap (or, for lines, a new colour) flushes them, so Draw has to end with both
 * flushes.
 */
#include "app/mapview/tracks/ColoredTrackLines.h"

#include <QPainter>

#include "app/document/model/TrackI.h"
#include "app/mapview/palettes/ColorMixer.h"
#include "app/mapview/palettes/PaletteI.h"
#include "app/mapview/palettes/ValueGetter.h"
#include "app/mapview/tracks/SelectedShadows.h"
#include "app/mapview/tracks/TrackPens.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/tracks/UpperRegisters.h"
#include "app/mapview/view/CoordTransformI.h"
#include "baseui/ColorRef.h"
#include "external/math/ClipLine.h"

namespace {

// A placeholder that is not painted: FlushValueLine sets the real colour first, and arrows take
// only the pen's width.
constexpr std::uint32_t VALUE_START_COLOR = 0xFFFF0000;
constexpr std::uint32_t SHADOW_COLOR = 0x406C6C6C;
// Legs shorter than this many pixels merge with the next while arrows are drawn.
constexpr double ARROW_MINIMUM_SEGMENT = 11.0;

}  // namespace

// One visible piece of the track. The rounded ends are for drawing, the exact ones for picking,
// and code tells whether clipping moved an end.
struct ColoredTrackLines::Segment
{
    QPoint from;
    QPoint to;
    ExactPixel exactFrom;
    ExactPixel exactTo;
    int code = INTXN_INSIDE;
};

ColoredTrackLines::ColoredTrackLines(const TrackDrawRecord& record, const PaletteI& palette,
                                     Layers layers, const CoordTransformI& transform,
                                     const DoubleBox& clip, TrackPickRecord* pick,
                                     std::vector<QPoint>& buffer)
    : m_record(record),
      m_palette(palette),
      m_layers(layers),
      m_transform(transform),
      m_clip(clip),
      m_pick(pick),
      m_shadow(buffer),
      m_arrows(record.style == TrackDrawRecord::ARROWS)
{
    m_mixer = palette.GetColorMixer();
    m_byValue = m_mixer && palette.GetParameterCode() != PaletteParameter::NONE;
    // Also replaces a mixer the palette did supply when it has no parameter to colour by.
    if (!m_byValue)
        m_mixer.reset(new SimpleColorMixer(ColorRefs::ToArgb(record.lineColor)));
    const double minimum = m_arrows ? ARROW_MINIMUM_SEGMENT : record.lineWidth;
    m_minimumSq = minimum * minimum;
    MakePens();
}

// Defined here because unique_ptr needs the complete ValueGetter to delete it, and the header only
// declares that class.
ColoredTrackLines::~ColoredTrackLines() = default;

void ColoredTrackLines::MakePens()
{
    using TrackPens::MakePen;
    const int width = m_record.lineWidth;
    const std::uint32_t outline = ColorRefs::ToArgb(m_record.outlineColor);
    // Arrow ends are drawn as polygons after flat-ended lines.
    const Qt::PenCapStyle lineCap = m_arrows ? Qt::FlatCap : Qt::RoundCap;
    // Joined segments of one colour meet as round-ended segments would.
    m_valuePen = MakePen(VALUE_START_COLOR, width, Qt::RoundJoin, lineCap);
    m_outlinePen = MakePen(outline, m_record.outlineWidth, Qt::RoundJoin, lineCap);
    m_shadowPen = MakePen(SHADOW_COLOR, width + SHADOW_EXTRA_WIDTH, Qt::RoundJoin,
                          m_arrows ? Qt::SquareCap : Qt::RoundCap);
}

void ColoredTrackLines::Draw(const TrackI& track)
{
    const TrackPtNavI& nav = track.GetNav();
    const int first = nav.GetFirstValid();
    const int last = nav.GetLastValid();
    if (first < 0 || !m_layers.track)
        return;
    const std::vector<TrackPoint>& points = track.GetTrackData().points;
    m_values.reset(new ValueGetter(track.GetTrackDataI(), track.GetCalcData(),
                                   m_palette.GetParameterCode(), m_palette.GetAggregateCode()));
    m_layers.track->setRenderHint(QPainter::Antialiasing, true);
    m_shadow.clear();
    m_shadow.reserve(points.size() + 2);
    m_valueLine.clear();

    const TAABox2<double> box(TVector2<double>(m_clip[0], m_clip[1]),
                              TVector2<double>(m_clip[2], m_clip[3]));
    const PixelAffine affine = m_transform.GetPixelAffine();
    auto toPixel = [&](int index) {
        const TVector3<double>& position = points[static_cast<std::size_t>(index)].position;
        return affine.Apply(position.x, position.y);
    };
    // The run of valid points merged into the next segment starts at runFirst and holds
    // runCount of them; only when invalid ones lie between are they listed.
    int runFirst = first;
    int runCount = 1;
    ExactPixel start = toPixel(first);
    bool startInside = InsideBox(m_clip, start);
    // The first point is offered here because DrawSegment offers only the end of a segment.
    if (m_pick && startInside) {
        const QPoint pixel = RoundPixel(start);
        m_pick->OfferPoint({pixel.x(), pixel.y()}, first);
    }
    for (int index = first + 1; index <= last; ++index) {
        if (!points[static_cast<std::size_t>(index)].IsValid())
            continue;
        const ExactPixel current = toPixel(index);
        const bool currentInside = InsideBox(m_clip, current);
        ++runCount;
        // Distance is measured from the start of the run, not from the previous point, so short
        // steps add up. With a minimum of 4, x = 0, 3, 5 merges at 3 (9 <= 16) and draws 0 to 5 at
        // 5 (25 > 16), with runCount 3. The last point and legs touching the outside are not
        // merged, or the track's end or its crossing of the border would be lost.
        if (startInside && currentInside && index != last) {
            const double dx = current.first - start.first;
            const double dy = current.second - start.second;
            if (dx * dx + dy * dy <= m_minimumSq)
                continue;
        }
        // Copies, so that start and current keep the unclipped positions the next leg needs.
        TVector2<double> a(start.first, start.second);
        TVector2<double> b(current.first, current.second);
        const int code = startInside && currentInside ? INTXN_INSIDE : ClipLine(box, a, b);
        if (code != INTXN_NONE) {
            DrawSegment(
                Segment{
                    RoundPixel({a.x, a.y}), RoundPixel({b.x, b.y}), {a.x, a.y}, {b.x, b.y}, code},
                runFirst, index, m_byValue ? RunValue(points, runFirst, index, runCount) : 0.0);
        }
        start = current;
        startInside = currentInside;
        runFirst = index;
        runCount = 1;
    }
    FlushValueLine();
    FlushShadow();
}

double ColoredTrackLines::RunValue(const std::vector<TrackPoint>& points, int first, int last,
                                   int count)
{
    // A full count means no invalid point lies between: from 10 to 14, a count of 5 takes the
    // range, while 4 has to list the indices.
    if (count == last - first + 1)
        return m_values->ValueOfRange(first, last);
    m_run.clear();
    for (int index = first; index <= last; ++index) {
        if (points[static_cast<std::size_t>(index)].IsValid())
            m_run.push_back(index);
    }
    return m_values->ValueOf(m_run);
}

void ColoredTrackLines::DrawSegment(const Segment& segment, int runFirst, int runLast, double value)
{
    const QColor color = QColor::fromRgba(m_mixer->GetColor(value));
    // The outline goes under the arrow, so it has to be painted before DrawValueLine on the same
    // painter. Plain lines get theirs in FlushShadow instead.
    if (m_layers.shadows && m_arrows) {
        TrackPens::DrawArrowOutline(*m_layers.track, segment.from, segment.to,
                                    m_outlinePen.widthF(), m_outlinePen.color());
    }
    if (m_layers.shadows)
        AddToShadow(segment.from, segment.to);
    DrawValueLine(segment.from, segment.to, color);
    ClearUpperVectorRegisters();
    if (m_pick) {
        m_pick->OfferSegment(segment.exactFrom, segment.exactTo, runFirst, runLast);
        // Only with these codes is the segment's end the track point itself; otherwise it lies on
        // the clip border and must not be picked as runLast.
        if (segment.code == INTXN_INSIDE || segment.code == INTXN_ENTERS)
            m_pick->OfferPoint({segment.to.x(), segment.to.y()}, runLast);
    }
}

void ColoredTrackLines::DrawValueLine(const QPoint& from, const QPoint& to, const QColor& color)
{
    QPainter& track = *m_layers.track;
    if (m_arrows) {
        TrackPens::DrawArrow(track, from, to, m_valuePen.widthF(), color);
        return;
    }
    // The polyline goes on only in the same colour and from its last pixel. Red A-B, red B-C, then
    // blue C-D flushes A, B, C and starts anew with C, D.
    if (m_valueLine.empty() || color != m_valueColor || m_valueLine.back() != from) {
        FlushValueLine();
        m_valueColor = color;
        m_valueLine.push_back(from);
    }
    m_valueLine.push_back(to);
}

void ColoredTrackLines::FlushValueLine()
{
    if (m_valueLine.empty())
        return;
    m_valuePen.setColor(m_valueColor);
    m_layers.track->setPen(m_valuePen);
    m_layers.track->drawPolyline(m_valueLine.data(), static_cast<int>(m_valueLine.size()));
    m_valueLine.clear();
}

void ColoredTrackLines::AddToShadow(const QPoint& from, const QPoint& to)
{
    // Colour plays no part here, so one shadow runs on under segments of different colours and
    // breaks only at a gap, such as where the track leaves the clip box and comes back elsewhere.
    if (m_shadow.empty() || m_shadow.back() != from) {
        FlushShadow();
        m_shadow.push_back(from);
    }
    m_shadow.push_back(to);
}

void ColoredTrackLines::FlushShadow()
{
    // Arrows pass no outline pen, as DrawSegment has already outlined them one by one.
    if (m_shadow.size() >= 2 && m_layers.shadows)
        m_layers.shadows->Draw(m_shadow, m_shadowPen, m_arrows, m_arrows ? nullptr : &m_outlinePen);
    // Cleared even when nothing was drawn, so that AddToShadow starts the next polyline from an
    // empty buffer.
    m_shadow.clear();
}
