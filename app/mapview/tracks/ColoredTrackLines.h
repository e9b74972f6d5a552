#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <QPen>
#include <QPoint>

#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/mapview/tracks/TrackPolyline.h"

class ColorMixerI;
class CoordTransformI;
class PaletteI;
class QPainter;
class SelectedShadows;
class TrackI;
class TrackPickRecord;
class ValueGetter;
class TrackPoint;

// Draws a selected track in colours from its palette: the walk merges legs shorter than the
// minimum segment into one segment coloured by the run's aggregate value, draws it on the
// track layer (with an outlined arrowhead in the arrow style) and collects the segments into
// a shadow polyline drawn as the track's shadow. Only valid points are walked.
class ColoredTrackLines
{
public:
    struct Layers
    {
        QPainter* track = nullptr;
        SelectedShadows* shadows = nullptr;  // null without a shadow layer
    };
    // How much wider a selected track's shadow is than its line.
    static constexpr int SHADOW_EXTRA_WIDTH = 7;

    // Pick may be null (no collection).
    ColoredTrackLines(const TrackDrawRecord& record, const PaletteI& palette, Layers layers,
                      const CoordTransformI& transform, const DoubleBox& clip,
                      TrackPickRecord* pick, std::vector<QPoint>& buffer);
    ~ColoredTrackLines();

    void Draw(const TrackI& track);

private:
    struct Segment;

    void MakePens();
    // The colour value of the run of valid points from first to last, count of them.
    double RunValue(const std::vector<TrackPoint>& points, int first, int last, int count);
    // The segment stands for the run of valid points from runFirst to runLast.
    void DrawSegment(const Segment& segment, int runFirst, int runLast, double value);
    void DrawValueLine(const QPoint& from, const QPoint& to, const QColor& color);
    void FlushValueLine();
    void AddToShadow(const QPoint& from, const QPoint& to);
    void FlushShadow();

    const TrackDrawRecord& m_record;
    const PaletteI& m_palette;
    Layers m_layers;
    const CoordTransformI& m_transform;
    DoubleBox m_clip;
    TrackPickRecord* m_pick;
    std::vector<QPoint>& m_shadow;
    std::unique_ptr<ValueGetter> m_values;
    boost::shared_ptr<ColorMixerI> m_mixer;
    bool m_arrows;
    bool m_byValue = false;  // a palette colours by a value; else one colour, no value to find
    double m_minimumSq = 0.0;
    QPen m_valuePen;
    QPen m_outlinePen;
    QPen m_shadowPen;
    // Contiguous segments of one colour, drawn as one polyline (not with arrows).
    std::vector<QPoint> m_valueLine;
    QColor m_valueColor;
    // A run's valid points, listed when invalid ones lie between.
    std::vector<int> m_run;
};
