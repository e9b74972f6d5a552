#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "app/mapview/view/LayerBand.h"

// The off-screen surfaces of one map frame. The target layer is the painter the caller hands in
// (the view's, or one on an image in tests); the others are images of the frame's size that
// EndFrame composes onto it in the order MAP, OUTLINES (map tiles and track outlines, only with
// the map shown), SHADOWS (shadows and plain tracks), TOP (selected tracks and overlays).
//
// States: between frames no layer can be drawn on; BeginFrame opens them and EndFrame composes
// and closes them. The images outlive the frame while the frame keeps its size: allocating and
// clearing four frame-sized images costs more than many frames' tracks. An image is cleared
// as soon as it is made, so that the first frame drawing on it (the one after a big file
// arrives) does not pay for touching fresh memory; after that a layer is cleared when it is
// first asked for in a frame, and one nobody asked for is not composed (it would add
// nothing). A frame under 5 pixels wide or high shows only the grey background and BeginFrame
// returns false (it has already ended the frame).
class DrawingLayers
{
public:
    enum Layer : int
    {
        TARGET = 0,
        MAP = 1,
        TOP = 2,
        SHADOWS = 3,
        OUTLINES = 4
    };
    static constexpr int LAYER_COUNT = 5;
    static constexpr QRgb NO_MAP_COLOR = 0xFF646464;

    // The frame's background before anything is drawn; the window colour of the palette
    // unless set.
    void SetBackground(const QColor& color) { m_background = color; }
    void SetMapFlag(bool showMap) { m_showMap = showMap; }
    bool GetMapFlag() const { return m_showMap; }

    bool BeginFrame(QPainter& target, const QRect& clientRect);
    void EndFrame();

    // Null outside a frame and for the map and outline layers while the map is off.
    QPainter* GetLayer(Layer layer);
    // An opaque surface of the frame's size for strokes that show translucent (the selected
    // tracks' shadows; null outside a frame). It is cleared when first asked for, and
    // ComposeShadowStrokes lays what it holds onto the shadow layer at the opacity and closes it.
    QPainter* GetShadowStrokes();
    void ComposeShadowStrokes(double opacity);
    // The frame's rows cut into count bands of about equal height (fewer on a low frame), each
    // with painters of its own on the track and shadow layers and the shadow strokes (opened and
    // cleared first, if they were not), for threads that draw into one band each. The bands must
    // be gone before the layers are drawn on again; none outside a frame.
    std::vector<std::unique_ptr<LayerBand>> OpenBands(int count);
    const QRect& GetFrameRect() const { return m_frame; }
    int GetFrameWidth() const { return m_frame.width(); }
    int GetFrameHeight() const { return m_frame.height(); }

private:
    struct Surface
    {
        QImage image;
        std::unique_ptr<QPainter> painter;
        bool exists = false;  // in this frame
        bool clear = false;   // transparent since it was last cleared
    };

    bool Exists(Layer layer) const;
    void SizeSurface(Surface& surface, bool exists, const QSize& size);
    void OpenSurface(Surface& surface);
    void ComposeLayer(Layer layer);

    QPainter* m_target = nullptr;
    std::array<Surface, LAYER_COUNT> m_layers;
    Surface m_shadowStrokes;
    QRect m_frame;
    QColor m_background;
    bool m_showMap = true;
    bool m_tooSmall = false;
};
