#include <memory>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/document/tests/DocumentFixtures.h"
#include "app/mapview/palettes/ColorMixer.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/palettes/ValueGetter.h"
#include "app/mapview/tests/RecordingPaintDevice.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/CoordTransform.h"
#include "app/mapview/view/DrawingLayers.h"

using Entry = RecordingPaintDevice::Entry;

namespace {

constexpr double DEGREES_PER_PIXEL = 1.0 / CoordTransform::METRES_PER_DEGREE;  // at 1 m/px

// A point at a pixel of the 200 x 100 view centred on 0, 0 at 1 m/px; seconds apart.
TrackPoint At(double x, double y, double seconds, bool valid = true)
{
    return TrackMaker::Point((x - 100) * DEGREES_PER_PIXEL, (50 - y) * DEGREES_PER_PIXEL, seconds,
                             valid);
}

std::vector<TrackPoint> Walk(const std::vector<std::pair<double, double>>& pixels)
{
    std::vector<TrackPoint> points;
    for (const auto& pixel : pixels)
        points.push_back(At(pixel.first, pixel.second, 10.0 + points.size()));
    return points;
}

TrackDrawRecord Record(int id, int style, std::uint32_t color = 0x0000FF, int palette = 0)
{
    TrackDrawRecord record;
    record.trackId = id;
    record.style = style;
    record.lineColor = color;
    record.outlineColor = 0x303030;
    const bool selected = style == TrackDrawRecord::SELECTED || style == TrackDrawRecord::ARROWS;
    record.lineWidth = selected || style == TrackDrawRecord::HIGHLIGHTED ? 4 : 2;
    record.outlineWidth = style == TrackDrawRecord::HIGHLIGHTED ? 7 : 4;
    record.palette = palette;
    return record;
}

std::vector<std::vector<QPointF>> PolylinesOf(const RecordingPaintDevice& device, int width)
{
    std::vector<std::vector<QPointF>> lines;
    for (const Entry& entry : device.EntriesOf(RecordingPaintDevice::POLYLINE)) {
        if (entry.pen.width() == width)
            lines.push_back(entry.points);
    }
    return lines;
}

class TrackDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        transform.SetClientRect({0, 0, 200, 100});
        transform.SetCenter({0.0, 0.0});
        transform.SetScale(1.0);
    }

    int AddTrack(const std::vector<TrackPoint>& points)
    {
        return DocumentFixtures::AddOneSegmentFile(holder, points);
    }

    // Draws the records onto the recording layers; a missing layer is left out.
    void Draw(const std::vector<TrackDrawRecord>& records, bool withOutline = true,
              bool showDeleted = true)
    {
        QPainter trackPainter(&track);
        QPainter shadowPainter(&shadow);
        QPainter outlinePainter(&outline);
        QPainter strokesPainter(&strokes);
        TrackDrawContext context;
        context.trackLayer = &trackPainter;
        context.shadowLayer = &shadowPainter;
        context.outlineLayer = withOutline ? &outlinePainter : nullptr;
        context.shadowStrokes = [&strokesPainter] { return &strokesPainter; };
        context.composeShadowStrokes = [this](double opacity) {
            compositions.emplace_back(shadow.Entries().size(), opacity);
        };
        context.transform = &transform;
        context.pick = &pick;
        context.clientRect = transform.GetClientRect();
        TrackDrawSources sources{&records, &holder, &palettes, showDeleted};
        DrawTracks(context, sources);
    }

    CoordTransform transform;
    TrackTreeHolder holder;
    PaletteList palettes;  // the shipped list: "Segments", then "Speed"
    TrackPickRecord pick;
    RecordingPaintDevice track;
    RecordingPaintDevice shadow;
    RecordingPaintDevice outline;
    RecordingPaintDevice strokes;
    // Each laying of the strokes onto the shadow layer: the shadow layer's entries before it,
    // and the opacity.
    std::vector<std::pair<std::size_t, double>> compositions;
};

}  // namespace

TEST_F(TrackDrawingTest, TrackLeavingAndReenteringTheViewGivesTwoPolylines)
{
    const int id = AddTrack(Walk({{50, 50}, {150, 50}, {300, 50}, {150, 60}, {50, 60}}));
    Draw({Record(id, TrackDrawRecord::PLAIN)});
    const auto lines = PolylinesOf(shadow, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<QPointF>{{50, 50}, {210, 50}}));
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1][0].x(), 210);
    EXPECT_EQ(lines[1][2], QPointF(50, 60));
    EXPECT_EQ(PolylinesOf(outline, 4).size(), 2u);
}

// A point on the pixel of the last vertex adds none; one on a neighbouring pixel only when the
// line ends there; one that the line from the vertex to a later point passes within a pixel
// neither. A bend of more, or a turn back, keeps its vertex.
TEST_F(TrackDrawingTest, PointsOnOnePixelAddNoVertex)
{
    using Line = std::vector<QPointF>;
    struct Row
    {
        std::vector<std::pair<double, double>> pixels;
        Line expected;
    };
    const Row rows[] = {
        {{{50, 50}, {50.2, 50.1}, {49.8, 49.7}, {60, 50}, {60.3, 50}}, {{50, 50}, {60, 50}}},
        {{{50, 50}, {51, 50}, {52, 50}, {60, 50}}, {{50, 50}, {60, 50}}},
        {{{50, 50}, {60, 50}, {59, 51}}, {{50, 50}, {60, 50}, {59, 51}}},
        {{{50, 50}, {60, 50}, {80, 51}}, {{50, 50}, {80, 51}}},
        {{{50, 50}, {60, 50}, {70, 53}}, {{50, 50}, {60, 50}, {70, 53}}},
        {{{50, 50}, {60, 50}, {55, 50}}, {{50, 50}, {60, 50}, {55, 50}}},
        {{{50, 50}, {60, 50}, {50, 50}, {40, 50}}, {{50, 50}, {60, 50}, {40, 50}}},
        {{{50, 50}, {60, 50}, {70, 50}, {60, 60}}, {{50, 50}, {70, 50}, {60, 60}}},
    };
    for (const Row& row : rows) {
        shadow.Clear();
        Draw({Record(AddTrack(Walk(row.pixels)), TrackDrawRecord::PLAIN)});
        EXPECT_EQ(PolylinesOf(shadow, 2), std::vector<Line>{row.expected});
    }
}

// A point on the pixel just drawn to adds nothing, but the line leaving the box starts from it:
// near the edge, where it crosses depends on which point of that pixel it starts from. Plain
// tracks offered to the pick record take every point, and draw the same.
TEST_F(TrackDrawingTest, TheLineLeavingTheBoxStartsFromTheLastPointOnItsPixel)
{
    using Line = std::vector<QPointF>;
    // The clip box's bottom edge is y = 110; (100.4, 109.9) to (200, 110.2) crosses it at x 133.6.
    const int id = AddTrack(Walk({{50, 100}, {100, 109.6}, {100.4, 109.9}, {200, 110.2}}));
    const Line expected{{50, 100}, {100, 110}, {134, 110}};
    for (std::uint8_t flags : {0, 7}) {
        SCOPED_TRACE(flags);
        pick.SetFlags(flags);
        pick.SetCursor({100, 50}, transform.GetClientRect());
        shadow.Clear();
        Draw({Record(id, TrackDrawRecord::PLAIN)});
        EXPECT_EQ(PolylinesOf(shadow, 2), std::vector<Line>{expected});
    }
}

// A track whose points all lie on one pixel draws that pixel's dot, outline first; one
// reaching a neighbouring pixel draws its line; one outside the clip box nothing.
TEST_F(TrackDrawingTest, ATrackOnOnePixelDrawsItsDot)
{
    using Kind = RecordingPaintDevice::Kind;
    struct Row
    {
        std::vector<std::pair<double, double>> pixels;
        std::vector<Kind> expected;
        QPointF first;
    };
    const Row rows[] = {
        {{{50.1, 50.2}, {49.8, 49.9}, {50.3, 50.0}}, {RecordingPaintDevice::POINTS}, {50, 50}},
        {{{49.4, 50.0}, {50.6, 50.0}}, {RecordingPaintDevice::POLYLINE}, {49, 50}},
        {{{-20.0, 50.0}, {-20.2, 50.1}}, {}, {}},
    };
    for (const Row& row : rows) {
        shadow.Clear();
        outline.Clear();
        Draw({Record(AddTrack(Walk(row.pixels)), TrackDrawRecord::PLAIN)});
        for (const RecordingPaintDevice* device : {&outline, &shadow}) {
            std::vector<Kind> kinds;
            for (const Entry& entry : device->Entries())
                kinds.push_back(entry.kind);
            ASSERT_EQ(kinds, row.expected) << row.pixels[0].first;
            if (!kinds.empty()) {
                EXPECT_EQ(device->Entries()[0].points[0], row.first);
            }
        }
        if (!row.expected.empty()) {
            EXPECT_LT(outline.Entries()[0].sequence, shadow.Entries()[0].sequence);
        }
    }
}

// A long plain line is drawn in short polylines that each start where the one before ended,
// together every vertex once: the line and its outline alike.
TEST_F(TrackDrawingTest, ALongLineIsDrawnInRunsThatShareTheirEnds)
{
    std::vector<std::pair<double, double>> pixels;
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 30; ++i) {
        pixels.emplace_back(5 + 6 * i, i % 2 == 0 ? 30 : 70);
        zigzag.emplace_back(5 + 6 * i, i % 2 == 0 ? 30 : 70);
    }
    Draw({Record(AddTrack(Walk(pixels)), TrackDrawRecord::PLAIN)});
    for (const auto& lines : {PolylinesOf(shadow, 2), PolylinesOf(outline, 4)}) {
        ASSERT_GT(lines.size(), 1u);
        std::vector<QPointF> joined = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].front(), joined.back()) << i;
            joined.insert(joined.end(), lines[i].begin() + 1, lines[i].end());
        }
        EXPECT_EQ(joined, zigzag);
    }
}

// Plain tracks: outline first, on the outline layer with the map shown (the line then goes on
// the shadow layer), none without it; the highlighted track's outline goes on the shadow layer.
TEST_F(TrackDrawingTest, OutlineGoesBeforeTheLineOnItsLayer)
{
    const int id = AddTrack(Walk({{50, 50}, {150, 50}}));
    struct Row
    {
        const char* what;
        int style;
        bool withOutline;
        RecordingPaintDevice* outlineOn;
        RecordingPaintDevice* lineOn;
    };
    const Row rows[] = {
        {"map shown", TrackDrawRecord::PLAIN, true, &outline, &shadow},
        {"map off", TrackDrawRecord::PLAIN, false, nullptr, &track},
        {"highlighted", TrackDrawRecord::HIGHLIGHTED, true, &shadow, &track},
        {"highlighted, map off", TrackDrawRecord::HIGHLIGHTED, false, &shadow, &track},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (RecordingPaintDevice* device : {&track, &shadow, &outline})
            device->Clear();
        const TrackDrawRecord record = Record(id, row.style);
        Draw({record}, row.withOutline);
        const auto lines = row.lineOn->EntriesOf(RecordingPaintDevice::POLYLINE);
        ASSERT_FALSE(lines.empty());
        const Entry& line = lines.back();
        EXPECT_EQ(line.pen.width(), record.lineWidth);
        EXPECT_EQ(line.pen.joinStyle(), Qt::BevelJoin);
        EXPECT_EQ(line.pen.color().rgba(), 0xFFFF0000u);
        if (!row.outlineOn) {
            EXPECT_TRUE(outline.Entries().empty());
            EXPECT_EQ(row.lineOn->Entries().size(), 1u);
            continue;
        }
        const auto outlines = row.outlineOn->EntriesOf(RecordingPaintDevice::POLYLINE);
        ASSERT_FALSE(outlines.empty());
        const Entry& outlined = outlines.front();
        EXPECT_EQ(outlined.pen.width(), record.outlineWidth);
        EXPECT_EQ(outlined.pen.joinStyle(), Qt::RoundJoin);
        EXPECT_LT(outlined.sequence, line.sequence);
    }
}

// With the speed palette, short legs merge into one segment coloured by the run's value.
TEST_F(TrackDrawingTest, ShortLegsMergeIntoOneSegmentOfTheRunsColour)
{
    const int id = AddTrack(Walk({{20, 50}, {21, 50}, {22, 50}, {23, 50}, {40, 50}, {70, 50}}));
    Draw({Record(id, TrackDrawRecord::SELECTED, 0x0000FF, 1)});
    const auto lines = PolylinesOf(track, 4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<QPointF>{{20, 50}, {40, 50}}));
    EXPECT_EQ(lines[1], (std::vector<QPointF>{{40, 50}, {70, 50}}));

    const boost::shared_ptr<TrackI> object = holder.GetTrack(id);
    const boost::shared_ptr<PaletteI> speed = palettes.GetPalette(1);
    const ValueGetter values(object->GetTrackDataI(), object->GetCalcData(),
                             speed->GetParameterCode(), speed->GetAggregateCode());
    const auto& colored = track.EntriesOf(RecordingPaintDevice::POLYLINE);
    const std::uint32_t first = speed->GetColorMixer()->GetColor(values.ValueOf({0, 1, 2, 3, 4}));
    const std::uint32_t second = speed->GetColorMixer()->GetColor(values.ValueOf({4, 5}));
    EXPECT_NE(first, second);
    EXPECT_EQ(colored[0].pen.color().rgba(), first);
    EXPECT_EQ(colored[1].pen.color().rgba(), second);
}

// An invalid point inside a run of short legs is no part of the run's value.
TEST_F(TrackDrawingTest, ARunsValueSkipsTheInvalidPointsInIt)
{
    std::vector<TrackPoint> points = Walk({{20, 50}, {21, 50}, {22, 90}, {23, 50}, {40, 50}});
    points[2] = At(22, 90, 12.0, false);
    const int id = AddTrack(points);
    Draw({Record(id, TrackDrawRecord::SELECTED, 0x0000FF, 1)});
    const auto lines = PolylinesOf(track, 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<QPointF>{{20, 50}, {40, 50}}));

    const boost::shared_ptr<TrackI> object = holder.GetTrack(id);
    const boost::shared_ptr<PaletteI> speed = palettes.GetPalette(1);
    const ValueGetter values(object->GetTrackDataI(), object->GetCalcData(),
                             speed->GetParameterCode(), speed->GetAggregateCode());
    const std::uint32_t color = speed->GetColorMixer()->GetColor(values.ValueOf({0, 1, 3, 4}));
    EXPECT_NE(color, speed->GetColorMixer()->GetColor(values.ValueOfRange(0, 4)));
    EXPECT_EQ(track.EntriesOf(RecordingPaintDevice::POLYLINE).at(0).pen.color().rgba(), color);
}

// Arrowheads (filled polygons) only with arrows. The shadow is stroked opaque and laid onto the
// shadow layer at its opacity once the selected tracks are drawn, before the outline over it
// (without arrows) and before a track drawn after them.
TEST_F(TrackDrawingTest, ArrowsAndShadowsOfSelectedTracks)
{
    const int id = AddTrack(Walk({{20, 50}, {60, 50}, {100, 50}}));
    const int highlighted = AddTrack(Walk({{60, 20}, {60, 80}}));
    for (int style : {TrackDrawRecord::SELECTED, TrackDrawRecord::ARROWS}) {
        SCOPED_TRACE(style);
        for (RecordingPaintDevice* device : {&track, &shadow, &outline, &strokes})
            device->Clear();
        compositions.clear();
        Draw({Record(id, style), Record(highlighted, TrackDrawRecord::HIGHLIGHTED)});
        const auto heads = track.EntriesOf(RecordingPaintDevice::POLYGON);
        EXPECT_EQ(heads.empty(), style != TrackDrawRecord::ARROWS);
        const auto shadows = strokes.EntriesOf(RecordingPaintDevice::POLYLINE);
        ASSERT_FALSE(shadows.empty());
        EXPECT_EQ(shadows[0].pen.color().rgba(), 0xFF6C6C6Cu);
        EXPECT_EQ(shadows[0].pen.width(), 4 + 7);
        EXPECT_EQ(shadows[0].points, (std::vector<QPointF>{{20, 50}, {60, 50}, {100, 50}}));
        ASSERT_EQ(compositions.size(), 1u);
        EXPECT_EQ(compositions[0].first, 0u);  // before anything on the shadow layer
        EXPECT_NEAR(compositions[0].second, 0x40 / 255.0, 1e-6);
        // Over the shadow: the selected track's outline without arrows, the highlighted one's.
        std::vector<std::vector<QPointF>> over{{{60, 20}, {60, 80}}};
        if (style == TrackDrawRecord::SELECTED)
            over.insert(over.begin(), shadows[0].points);
        std::vector<std::vector<QPointF>> drawn;
        for (const Entry& entry : shadow.Entries())
            drawn.push_back(entry.points);
        EXPECT_EQ(drawn, over);
        EXPECT_TRUE(outline.Entries().empty());
    }
}

TEST_F(TrackDrawingTest, DeletedPointsDrawDashedEvenWhenTheValidOnesAreOffScreen)
{
    std::vector<TrackPoint> points;
    points.push_back(At(5000, 50, 10));
    points.push_back(At(50, 40, 11, false));
    points.push_back(At(60, 40, 12, false));
    points.push_back(At(5100, 50, 13));
    const int id = AddTrack(points);
    Draw({Record(id, TrackDrawRecord::ARROWS)});
    const auto lines = track.EntriesOf(RecordingPaintDevice::POLYLINE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.style(), Qt::DashDotLine);
    EXPECT_EQ(lines[0].pen.color().rgba(), 0xFF000000u);
    EXPECT_EQ(lines[0].pen.width(), 2);

    track.Clear();
    Draw({Record(id, TrackDrawRecord::ARROWS)}, true, false);
    EXPECT_TRUE(track.Entries().empty());
}

TEST_F(TrackDrawingTest, SelectedTrackWithOneValidPointDrawsOnlyTheCircle)
{
    std::vector<TrackPoint> points{At(30, 30, 10, false), At(80, 60, 11), At(32, 30, 12, false)};
    const int id = AddTrack(points);
    Draw({Record(id, TrackDrawRecord::SELECTED, 0x0000FF, 1)}, true, false);
    ASSERT_EQ(track.Entries().size(), 1u);
    const Entry& circle = track.Entries()[0];
    EXPECT_EQ(circle.kind, RecordingPaintDevice::ELLIPSE);
    EXPECT_EQ(circle.points, (std::vector<QPointF>{{78, 58}, {82, 62}}));
    EXPECT_EQ(circle.pen.color().rgba(), 0xFF00FF00u);
    EXPECT_TRUE(shadow.Entries().empty());

    // "Segments", and a position past the palette list's end, keep the track's colour.
    for (int palette : {0, 99}) {
        track.Clear();
        Draw({Record(id, TrackDrawRecord::SELECTED, 0x0000FF, palette)}, true, false);
        EXPECT_EQ(track.Entries().at(0).pen.color().rgba(), 0xFFFF0000u);
    }
}

// Points of selected tracks are offered while drawn; plain tracks only when included.
TEST_F(TrackDrawingTest, DrawingOffersItsPointsToThePickRecord)
{
    const int selected = AddTrack(Walk({{20, 50}, {60, 50}, {100, 52}}));
    const int plain = AddTrack(Walk({{20, 20}, {101, 50}}));
    for (std::uint8_t flags : {3, 7}) {
        SCOPED_TRACE(flags);
        pick.SetFlags(flags);
        pick.SetCursor({100, 50}, transform.GetClientRect());
        Draw({Record(plain, TrackDrawRecord::PLAIN), Record(selected, TrackDrawRecord::SELECTED)});
        TrackPickRecord::BestPoint best;
        ASSERT_TRUE(pick.GetBestPoint(best));
        EXPECT_EQ(best.trackId, selected);  // though the plain point is nearer
        EXPECT_EQ(best.point.index, 2);
    }
    // A track's first point is no segment's end, and is offered too.
    pick.SetCursor({21, 50}, transform.GetClientRect());
    Draw({Record(selected, TrackDrawRecord::SELECTED)});
    TrackPickRecord::BestPoint first;
    ASSERT_TRUE(pick.GetBestPoint(first));
    EXPECT_EQ(first.point.index, 0);
}

// The visible box runs from the south edge to the north edge; a colour keeps its hue. A shadow
// stroked opaque and laid on at its opacity looks as one drawn translucent.
TEST_F(TrackDrawingTest, PixelProbe)
{
    const int south = AddTrack(Walk({{20, 80}, {180, 80}}));
    const int red = AddTrack(Walk({{20, 30}, {180, 30}}));
    const std::vector<TrackDrawRecord> records{Record(south, TrackDrawRecord::PLAIN, 0x00FF00),
                                               Record(red, TrackDrawRecord::SELECTED, 0x0000FF, 0)};
    auto render = [&](bool strokes) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        DrawingLayers layers;
        layers.SetBackground(QColor(0xFF, 0xFF, 0xFF));
        layers.SetMapFlag(false);
        EXPECT_TRUE(layers.BeginFrame(painter, QRect(0, 0, 200, 100)));
        TrackDrawContext context;
        SetTrackLayers(context, layers);
        if (!strokes)
            context.composeShadowStrokes = nullptr;
        context.transform = &transform;
        context.clientRect = transform.GetClientRect();
        DrawTracks(context, TrackDrawSources{&records, &holder, &palettes, true});
        layers.EndFrame();
        return image;
    };
    const QImage image = render(true);
    EXPECT_EQ(image.pixel(100, 30), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(100, 80), 0xFF00FF00u);
    const QImage translucent = render(false);
    for (int y : {24, 34, 35, 36}) {
        SCOPED_TRACE(y);
        const QColor stroked = image.pixelColor(100, y);
        const QColor direct = translucent.pixelColor(100, y);
        EXPECT_NEAR(stroked.red(), direct.red(), 1);
        EXPECT_NEAR(stroked.green(), direct.green(), 1);
        EXPECT_NEAR(stroked.blue(), direct.blue(), 1);
    }
    EXPECT_LT(image.pixelColor(100, 34).red(), 0xF0);  // the shadow shows
}

// Runs of filtered points whose pieces meet within a pixel (the kept points between them lie
// there) draw as one dashed line, as a far zoom draws thousands of runs on a few pixels.
TEST_F(TrackDrawingTest, FilteredRunsThatMeetWithinAPixelDrawAsOneLine)
{
    const struct
    {
        const char* what;
        double gap;
        size_t lines;
    } cases[] = {{"kept points on one pixel", 0.3, 1},
                 {"on neighbouring pixels", 1.2, 1},
                 {"kept points apart", 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        track.Clear();
        const int id =
            AddTrack({At(20, 50, 10), At(30, 50, 11, false), At(40, 50, 12), At(40 + c.gap, 50, 13),
                      At(50 + c.gap, 50, 14, false), At(60 + c.gap, 50, 15)});
        Draw({Record(id, TrackDrawRecord::SELECTED)});
        size_t dashed = 0;
        for (const Entry& entry : track.EntriesOf(RecordingPaintDevice::POLYLINE))
            dashed += entry.pen.style() == Qt::DashDotLine;
        EXPECT_EQ(dashed, c.lines);
    }
}
