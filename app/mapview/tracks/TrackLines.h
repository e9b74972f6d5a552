#pragma once

#include <optional>
#include <vector>

#include <QPoint>

#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/mapview/tracks/SelectedShadows.h"
#include "app/mapview/tracks/TrackDrawContext.h"

class PaletteI;
class QPainter;
class QPen;
class TrackI;
class TrackPickRecord;
class TrackPolyline;

// Draws single tracks of one frame into the draw context: plain tracks as outlined lines, and
// selected tracks with their coloured lines, deleted points and one-point marker. Every line is
// clipped to the client rectangle widened by 10 pixels. One point buffer serves every track.
class TrackLines
{
public:
    TrackLines(const TrackDrawContext& context, bool showDeleted);

    void DrawPlain(const TrackI& track, const TrackDrawRecord& record);
    // pointsOnly: the valid points lie off screen, only the deleted ones may show.
    void DrawSelected(const TrackI& track, const TrackDrawRecord& record, const PaletteI& palette,
                      bool pointsOnly);
    // Lays the shadows of the selected tracks drawn so far onto the shadow layer, with their
    // outlines: before a track drawn over them, and at the end of the frame.
    void FinishSelected();

private:
    void DrawDeleted(const TrackI& track, TrackPickRecord* pick);
    void DrawOnePointMarker(const TrackI& track, const TrackDrawRecord& record,
                            const PaletteI& palette);
    // The context's outline layer, opened when first asked for; null while the map is off.
    QPainter* OutlineLayer() const;
    void WalkValidPoints(const TrackI& track, TrackPolyline& polyline) const;
    // Whether every valid point of the track lies on one pixel inside the clip box, so that
    // it draws as that pixel's dot without a walk over its points; the pixel goes to the buffer.
    bool FitsOnePixel(const TrackI& track);

    const TrackDrawContext& m_context;
    bool m_showDeleted;
    DoubleBox m_clip;
    std::vector<QPoint> m_buffer;
    std::optional<SelectedShadows> m_shadows;  // with a shadow layer
};
