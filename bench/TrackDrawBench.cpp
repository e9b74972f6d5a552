// Drawing the tracks of a 1,000,000-point document (300 tracks of 3,333 one-second points,
// random walks at about 5 m/s over 50 x 50 km) into the map's drawing layers of 1920 x 1080,
// offscreen: fitted to the document, 8x and 64x closer, at 1 m/px and at 20000 m/px; with no
// track selected (map shown and not) and with all selected (arrows, coloured by "Segments" and
// by speed, and by "Segments" once a filter marked a quarter of the points, at random, which
// are drawn dashed). Each timed frame first pans a few pixels, so no frame repeats the one
// before.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/CoordTransform.h"
#include "app/mapview/view/DrawingLayers.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"

namespace {

constexpr int TRACKS = 300;
constexpr int POINTS_PER_TRACK = 3333;
constexpr double AREA_METRES = 50000.0;
constexpr double CENTER_LON = 13.4;
constexpr double CENTER_LAT = 52.5;

// Every track shown; all of them active or none.
class BenchTracksState : public TracksStateI
{
public:
    bool allActive = false;

    std::pair<int, int> GetCurrentPoint() const override { return {-1, -1}; }
    int GetTrackState(int) const override { return SHOWN; }
    bool IsFlagged(int) const override { return false; }
    bool IsActive(int id) const override { return allActive && id > 0; }
    void GetActiveTracks(std::vector<int>&) const override {}
    int GetActiveCount() const override { return 0; }
    int GetCurrentTrack() const override { return -1; }
    bool IsOnCurrentPath(int) const override { return false; }
    int GetHighlightedTrack() const override { return -1; }
};

struct Document
{
    TrackTreeHolder holder;
    TrackDrawAttrsImpl attrs;
    // Starts inside out, so the first point replaces all four limits and no separate case for an
    // empty box is needed.
    DoubleBox box{1e300, 1e300, -1e300, -1e300};

    // Each point filtered with that chance.
    explicit Document(double filtered)
    {
        std::bernoulli_distribution marked(filtered);
        // The marks have a generator of their own, so drawing them does not disturb the walks: the
        // filtered and the unfiltered document hold the same points.
        std::mt19937 marks(26);
        TrackTree tree;
        auto data = boost::make_shared<TrackDataSetImpl>();
        const auto creator = tree.GetCreator();
        const int file = creator->AddFile(TrackInfo::WholeFile());
        std::mt19937 random(25);
        std::uniform_real_distribution<double> place(-AREA_METRES / 2, AREA_METRES / 2);
        std::normal_distribution<double> turn(0.0, 0.15);
        std::normal_distribution<double> pace(5.0, 1.0);
        // A degree of longitude shrinks with the cosine of the latitude, to about 0.61 of a degree
        // of latitude at 52.5. One factor, taken at the centre, serves the whole area.
        const double metresPerLon =
            CoordTransform::METRES_PER_DEGREE * std::cos(CENTER_LAT * M_PI / 180);
        const double start = Time(2024, 5, 1, 8, 0, 0, 0).GetAbsSeconds();
        for (int t = 0; t < TRACKS; ++t) {
            auto points = boost::make_shared<TrackData>();
            points->points.reserve(POINTS_PER_TRACK);
            // The heading is an angle in radians drawn from the range meant for places; sine and
            // cosine are periodic, so any such number is a valid direction.
            double x = place(random), y = place(random), heading = place(random);
            for (int i = 0; i < POINTS_PER_TRACK; ++i) {
                heading += turn(random);
                // The normal distribution can yield a negative pace, which would move the point
                // backwards.
                const double step = std::max(0.0, pace(random));
                // A walk that reaches the border, 25,000 m from the centre, slides along it until
                // its heading turns inwards again.
                x = std::min(AREA_METRES / 2,
                             std::max(-AREA_METRES / 2, x + step * std::cos(heading)));
                y = std::min(AREA_METRES / 2,
                             std::max(-AREA_METRES / 2, y + step * std::sin(heading)));
                const double lon = CENTER_LON + x / metresPerLon;
                const double lat = CENTER_LAT + y / CoordTransform::METRES_PER_DEGREE;
                // Tracks start 10,000 s apart and last 3,332 s, so no two overlap in time: track 0
                // ends at 3,332 and track 1 starts at 10,000.
                points->points.emplace_back(TVector3<double>(lon, lat, 100.0),
                                            Time::TimeSeconds(start + t * 10000 + i));
                if (marked(marks))
                    points->points.back().SetFilterReason(12);
                box = {std::min(box[0], lon), std::min(box[1], lat), std::max(box[2], lon),
                       std::max(box[3], lat)};
            }
            data->Add(creator->AddSegment(TrackInfo::Segment(), file, -1), points);
        }
        const std::vector<int> ids = holder.AddFile(*tree.GetReader(), *data);
        // The product carries from one colour byte into the next, so the tracks differ visibly in
        // their numbers: id 1 gives 0x208151.
        for (int id : ids)
            attrs.StoreTrackColor(id, 0x2080F0 + id * 97);
    }
};

// Built on the first call and then shared by the cases, so the cost of making 999,900 points is
// paid once. Its draw attributes keep the state of the last case until they are rebuilt.
Document& TheDocument()
{
    static Document document(0);
    return document;
}

Document& TheFilteredDocument()
{
    static Document document(0.25);
    return document;
}

// The values index the scales array in DrawFrames, so both must keep the same order.
enum Zoom
{
    FITTED,
    CLOSER_8,
    CLOSER_64,
    ONE_METRE,
    FAR_OUT
};
// The order matters: DrawFrames takes every look from ALL_SEGMENTS on as one with all tracks
// active.
enum Look
{
    NONE_MAP,
    NONE_NO_MAP,
    ALL_SEGMENTS,
    ALL_SPEED,
    ALL_QUARTER_FILTERED
};

void DrawFrames(benchmark::State& state)
{
    const auto zoom = static_cast<Zoom>(state.range(0));
    const auto look = static_cast<Look>(state.range(1));
    Document& document = look == ALL_QUARTER_FILTERED ? TheFilteredDocument() : TheDocument();
    BenchTracksState tracksState;
    tracksState.allActive = look >= ALL_SEGMENTS;
    TrackDrawAttrsImpl::Options options;
    options.showMap = look != NONE_NO_MAP;
    options.showArrows = true;
    options.colorBy = look == ALL_SPEED ? 1 : 0;
    // The document is shared between cases, so the attributes must be rebuilt for this look before
    // the records are fetched below.
    document.attrs.Rebuild(*document.holder.GetReader(), tracksState, options);
    static const PaletteList palettes;
    if (look == ALL_SPEED && palettes.GetCount() < 2)
        state.SkipWithError("no speed palette beside the program");

    CoordTransform transform;
    transform.SetClientRect({0, 0, 1920, 1080});
    transform.FitBox(document.box, 0.95);
    const double fitted = transform.GetScale();
    // Scales are metres per pixel, so a smaller number is closer: if the fitted scale were 48, the
    // next two would be 6 and 0.75.
    const double scales[] = {fitted, fitted / 8, fitted / 64, 1.0, 20000.0};
    transform.SetScale(scales[zoom]);

    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    DrawingLayers layers;
    layers.SetBackground(QColor(0x60, 0x60, 0x60));
    layers.SetMapFlag(options.showMap);
    TrackPickRecord pick;
    const std::vector<TrackDrawRecord>& records = document.attrs.GetDrawRecords();
    // Holds addresses only; the records, the document and the palettes must stay in place as long
    // as frames are drawn.
    const TrackDrawSources sources{&records, &document.holder, &palettes, true};
    // Draws one whole frame. The layers need BeginFrame before the tracks and EndFrame while the
    // painter still exists; the painter ends when the lambda returns.
    auto frame = [&] {
        QPainter painter(&image);
        layers.BeginFrame(painter, QRect(0, 0, 1920, 1080));
        TrackDrawContext context;
        SetTrackLayers(context, layers);
        context.transform = &transform;
        context.pick = &pick;
        context.clientRect = transform.GetClientRect();
        DrawTracks(context, sources);
        layers.EndFrame();
    };
    // Drawn before the loop, so that work done only once stays out of the timing.
    frame();  // the document's first draw

    // The four shifts add up to zero in both directions, so the view circles around its starting
    // place and does not drift off the tracks however many frames are run.
    const int pans[4][2] = {{3, 2}, {-2, 3}, {-3, -2}, {2, -3}};
    int step = 0;
    for (auto _ : state) {
        transform.Pan(pans[step % 4][0], pans[step % 4][1]);
        ++step;
        frame();
        // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused.
        benchmark::ClobberMemory();
    }

    state.SetLabel(std::to_string(records.size()) + " records, " +
                   std::to_string(transform.GetScale()) + " m/px");
}

// Registers each of the 5 zooms with each of the 5 looks, 25 cases. The order of the arguments
// must match range(0) and range(1) in DrawFrames.
void Cases(benchmark::internal::Benchmark* bench)
{
    for (int zoom = FITTED; zoom <= FAR_OUT; ++zoom) {
        for (int look = NONE_MAP; look <= ALL_QUARTER_FILTERED; ++look)
            bench->Args({zoom, look});
    }
    bench->ArgNames({"zoom", "look"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(DrawFrames)->Apply(Cases);

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform when built; a value from
    // the environment is overridden.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
