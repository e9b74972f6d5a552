#include "app/mapview/tracks/TrackDrawing.h"

#include <algorithm>

#include <QPainter>

#include "app/document/bus/ViewSettings.h"
#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/tracks/ColoredTrackLines.h"
#include "app/mapview/tracks/SpriteSheet.h"
#include "app/mapview/tracks/TrackLines.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/DrawingLayers.h"
#include "core/ParallelChunks.h"

namespace {

// Boxes as min-x, min-y, max-x, max-y.
bool Overlaps(const DoubleBox& a, const DoubleBox& b)
{
    auto within = [](double value, double min, double max) { return min <= value && value <= max; };
    return (within(a[0], b[0], b[2]) || within(b[0], a[0], a[2])) &&
           (within(a[1], b[1], b[3]) || within(b[1], a[1], a[3]));
}

DoubleBox ToBox(const TrackBox& box)
{
    return {box.min.x, box.min.y, box.max.x, box.max.y};
}

// The geographic area of the client rectangle, widened by 10 % about its centre, so that a
// track just outside still draws its line into the view. Corners are taken per axis: the top
// of the screen is the north (largest) latitude.
DoubleBox VisibleBox(const CoordTransformI& transform, const ClientRect& client)
{
    const GeoPoint a = transform.PixelToGeo({client[0], client[1]});
    const GeoPoint b = transform.PixelToGeo({client[2], client[3]});
    const double halfWidth = std::abs(b.first - a.first) * 1.1 / 2.0;
    const double halfHeight = std::abs(b.second - a.second) * 1.1 / 2.0;
    const double x = (a.first + b.first) / 2.0;
    const double y = (a.second + b.second) / 2.0;
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

const PaletteI& ResolvePalette(const PaletteList& palettes, int position)
{
    boost::shared_ptr<PaletteI> palette = palettes.GetPalette(position);
    // A "ColorBy" past the list's end (a palette file gone) keeps the tracks' own colours.
    if (!palette)
        palette = palettes.GetPalette(0);
    return *palette;
}

// Rows of the client area, [top, bottom).
struct Rows
{
    double top = 0.0;
    double bottom = 0.0;
};

// A frame of fewer points draws faster than threads start.
constexpr std::size_t MIN_BAND_POINTS = 100000;
// Lower bands would draw the same tracks over again, each band its share of a few rows.
constexpr int MIN_BAND_ROWS = 64;
// A pixel of antialiasing and one of rounding.
constexpr int EDGE_PIXELS = 2;

// How far beyond its points' pixels a selected track's drawing reaches: the arrowhead of its
// shadow, which is twice the shadow's width long, ahead of the last point; every other shape
// (lines, outlines, arrows, dashes, the one-point marker) stays nearer.
double PixelReach(const TrackDrawRecord& record)
{
    const int width = std::max(record.lineWidth, record.outlineWidth);
    return 2.0 * (width + ColoredTrackLines::SHADOW_EXTRA_WIDTH) + EDGE_PIXELS;
}

// Whether anything drawn of the track may fall on the rows.
bool ReachesRows(const TrackI& track, const TrackDrawRecord& record, bool showDeleted,
                 const CoordTransformI& transform, const Rows& rows)
{
    const CalcDataGeneralI& calculated = track.GetCalcData();
    TrackBox box = calculated.GetValidBox();
    if (showDeleted)
        UniteBoundingBoxes(box, calculated.GetFilteredBox());
    if (box.IsEmpty())
        return false;
    const double reach = PixelReach(record);
    const double a = transform.GeoToPixelExact({box.min.x, box.min.y}).second;
    const double b = transform.GeoToPixelExact({box.max.x, box.max.y}).second;
    return std::min(a, b) - reach < rows.bottom && std::max(a, b) + reach >= rows.top;
}

// Draws the records' tracks, in order; with rows, only those that may reach them.
void DrawRecords(const TrackDrawContext& context, const TrackDrawSources& sources,
                 const std::vector<boost::shared_ptr<TrackI>>& tracks, const Rows* rows)
{
    const DoubleBox visible = VisibleBox(*context.transform, context.clientRect);
    TrackLines lines(context, sources.showDeleted);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TrackDrawRecord& record = (*sources.records)[i];
        const boost::shared_ptr<TrackI>& track = tracks[i];
        if (!track ||
            (rows && !ReachesRows(*track, record, sources.showDeleted, *context.transform, *rows)))
            continue;
        const CalcDataGeneralI& calculated = track->GetCalcData();
        const TrackBox valid = calculated.GetValidBox();
        const bool validOnScreen = !valid.IsEmpty() && Overlaps(ToBox(valid), visible);
        if (record.style == TrackDrawRecord::PLAIN ||
            record.style == TrackDrawRecord::HIGHLIGHTED) {
            lines.FinishSelected();
            if (validOnScreen)
                lines.DrawPlain(*track, record);
            continue;
        }
        const PaletteI& palette = ResolvePalette(*sources.palettes, record.palette);
        if (validOnScreen) {
            lines.DrawSelected(*track, record, palette, false);
            continue;
        }
        TrackBox all = valid;
        UniteBoundingBoxes(all, calculated.GetFilteredBox());
        if (!all.IsEmpty() && Overlaps(ToBox(all), visible))
            lines.DrawSelected(*track, record, palette, true);
    }
    lines.FinishSelected();
}

// Bands drawn at once: one per spare thread for a frame of many points, when every track is a
// selected one (plain tracks draw outlines onto a layer that bands have not) and nobody picks
// (the pick record is offered from one thread).
int BandCount(const TrackDrawContext& context, const TrackDrawSources& sources,
              const std::vector<boost::shared_ptr<TrackI>>& tracks)
{
    if (!context.openBands || (context.pick && context.pick->CollectsSelected()))
        return 1;
    std::size_t points = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int style = (*sources.records)[i].style;
        if (style == TrackDrawRecord::PLAIN || style == TrackDrawRecord::HIGHLIGHTED)
            return 1;
        if (tracks[i])
            points += tracks[i]->GetPointCount();
    }
    if (sources.bands > 0)
        return sources.bands;
    if (points < MIN_BAND_POINTS)
        return 1;
    const int height = context.clientRect[3] - context.clientRect[1];
    return std::max(1, std::min(ParallelChunks::Threads(), height / MIN_BAND_ROWS));
}

// Each band draws every track that reaches its rows, with the same clip box as the whole frame,
// so that a track's line is cut into the same segments and arrows in every band.
void DrawInBands(const TrackDrawContext& context, const TrackDrawSources& sources,
                 const std::vector<boost::shared_ptr<TrackI>>& tracks,
                 const std::vector<std::unique_ptr<LayerBand>>& bands)
{
    ParallelChunks::Run(static_cast<int>(bands.size()), 1, [&](int first, int last) {
        for (int index = first; index <= last; ++index) {
            LayerBand& band = *bands[std::size_t(index)];
            TrackDrawContext local = context;
            local.trackLayer = band.Top();
            local.shadowLayer = context.shadowLayer ? band.Shadows() : nullptr;
            local.outlineLayer = nullptr;
            local.openOutlineLayer = nullptr;
            local.shadowStrokes = nullptr;
            local.composeShadowStrokes = nullptr;
            if (context.composeShadowStrokes) {
                local.shadowStrokes = [&band] { return band.Strokes(); };
                local.composeShadowStrokes = [&band](double opacity) {
                    band.ComposeStrokes(opacity);
                };
            }
            local.pick = nullptr;
            local.openBands = nullptr;
            const Rows rows{double(band.ClientTop()), double(band.ClientBottom())};
            DrawRecords(local, sources, tracks, &rows);
        }
    });
}

}  // namespace

void DrawTracks(const TrackDrawContext& context, const PaletteList& palettes)
{
    TrackDrawSources sources;
    sources.records = &TracksStateHolderImpl::Instance().GetTrackColors().GetDrawRecords();
    sources.tree = &TrackTreeHolder::Instance();
    sources.palettes = &palettes;
    sources.showDeleted = AppSettings::Instance().View().ShowDeleted().Get();
    DrawTracks(context, sources);
}

void DrawTracks(const TrackDrawContext& context, const TrackDrawSources& sources)
{
    if (!context.transform || !context.trackLayer || !sources.records || !sources.tree ||
        !sources.palettes)
        return;
    std::vector<boost::shared_ptr<TrackI>> tracks;
    tracks.reserve(sources.records->size());
    for (const TrackDrawRecord& record : *sources.records)
        tracks.push_back(sources.tree->GetTrack(record.trackId));
    const int bands = BandCount(context, sources, tracks);
    if (bands > 1) {
        const std::vector<std::unique_ptr<LayerBand>> opened = context.openBands(bands);
        if (opened.size() > 1) {
            DrawInBands(context, sources, tracks, opened);
            return;
        }
    }
    DrawRecords(context, sources, tracks, nullptr);
}

void SetTrackLayers(TrackDrawContext& context, DrawingLayers& layers)
{
    context.trackLayer = layers.GetLayer(DrawingLayers::TOP);
    context.shadowLayer = layers.GetLayer(DrawingLayers::SHADOWS);
    context.outlineLayer = nullptr;
    context.openOutlineLayer = [&layers] { return layers.GetLayer(DrawingLayers::OUTLINES); };
    context.shadowStrokes = [&layers] { return layers.GetShadowStrokes(); };
    context.composeShadowStrokes = [&layers](double opacity) {
        layers.ComposeShadowStrokes(opacity);
    };
    context.openBands = [&layers](int count) { return layers.OpenBands(count); };
}

void DrawCurrentPoint(const TrackDrawContext& context)
{
    if (!context.transform || !context.trackLayer || !context.sprites)
        return;
    const std::pair<int, int> current =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    if (current.first < 0 || current.second < 0)
        return;
    const boost::shared_ptr<TrackI> track = TrackTreeHolder::Instance().GetTrack(current.first);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!track || !track->GetPosition(current.second, x, y, z))
        return;
    const PixelPoint pixel = context.transform->GeoToPixel({x, y});
    context.trackLayer->setRenderHint(QPainter::Antialiasing, true);
    context.sprites->Draw(SpriteSheet::CURRENT_POINT, pixel.first, pixel.second,
                          *context.trackLayer);
}
