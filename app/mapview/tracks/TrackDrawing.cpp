#include "app/mapview/tracks/TrackDrawing.h"

#include <QPainter>

#include "app/document/bus/ViewSettings.h"
#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/tracks/SpriteSheet.h"
#include "app/mapview/tracks/TrackLines.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/DrawingLayers.h"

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
    const DoubleBox visible = VisibleBox(*context.transform, context.clientRect);
    TrackLines lines(context, sources.showDeleted);
    for (const TrackDrawRecord& record : *sources.records) {
        const boost::shared_ptr<TrackI> track = sources.tree->GetTrack(record.trackId);
        if (!track)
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
