#pragma once

#include <functional>
#include <vector>

#include <QPen>
#include <QPoint>

class QPainter;

// The shadows of one frame's selected tracks on the shadow layer. With a stroke surface, each
// shadow is stroked there in its colour made opaque, in short polylines (their overlaps do not
// show), and Compose lays the surface onto the shadow layer at the colour's opacity; the
// outlines drawn over the shadows wait for that. Without one, shadows and outlines go straight
// onto the shadow layer.
class SelectedShadows
{
public:
    using Strokes = std::function<QPainter*()>;
    using Compose = std::function<void(double opacity)>;

    // strokes and compose may be empty.
    SelectedShadows(QPainter& layer, Strokes strokes, Compose compose);

    // The shadow of a polyline of at least two points with the pen (round joins); with
    // arrowHead it ends in an arrowhead; an outline pen, when given, is drawn over it.
    void Draw(const std::vector<QPoint>& polyline, const QPen& pen, bool arrowHead,
              const QPen* outline);
    // Lays the shadows drawn so far onto the shadow layer and draws the outlines that wait for
    // them; nothing when none was drawn since the last call.
    void Finish();

private:
    struct Outline
    {
        std::size_t end;  // in m_outlinePoints
        QPen pen;
    };

    void Stroke(QPainter& strokes, const std::vector<QPoint>& polyline, const QPen& pen,
                bool arrowHead);

    QPainter& m_layer;
    Strokes m_strokes;
    Compose m_compose;
    bool m_pending = false;
    double m_opacity = 1.0;
    std::vector<QPoint> m_outlinePoints;
    std::vector<Outline> m_outlines;
};
