/*
 * Lends out painters on off-screen images for one frame and stacks those images on the target at
 * its end. BeginFrame decides which surfaces exist, but a surface is cleared and given a painter
 * at its first request. That painter doubles as the sign that the surface was used, so EndFrame
 * passes over the others. Images outlive the frame and are reused while their size stays the same.
 */
#include "app/mapview/view/DrawingLayers.h"

#include <algorithm>

#include <QPalette>

#include "app/mapview/view/LayerPainting.h"

bool DrawingLayers::BeginFrame(QPainter& target, const QRect& clientRect)
{
    m_target = &target;
    m_frame = clientRect;
    m_tooSmall = m_frame.width() < 5 || m_frame.height() < 5;
    QColor background = m_background.isValid() ? m_background : QPalette().color(QPalette::Window);
    if (m_tooSmall || !m_showMap)
        background = QColor::fromRgba(NO_MAP_COLOR);
    target.fillRect(m_frame, background);
    const QSize size(std::max(1, m_frame.width()), std::max(1, m_frame.height()));
    // Without the map, MAP and OUTLINES do not exist and GetLayer returns null for them; TOP and
    // SHADOWS are there in any frame that is large enough.
    for (Layer layer : {MAP, TOP, SHADOWS, OUTLINES}) {
        SizeSurface(m_layers[static_cast<size_t>(layer)],
                    !m_tooSmall && (m_showMap || (layer != MAP && layer != OUTLINES)), size);
    }
    SizeSurface(m_shadowStrokes, !m_tooSmall, size);
    if (m_tooSmall) {
        // Closes the frame here, so the caller must not draw after a false return.
        EndFrame();
        return false;
    }
    return true;
}

bool DrawingLayers::Exists(Layer layer) const
{
    return layer > TARGET && layer < LAYER_COUNT && m_layers[static_cast<size_t>(layer)].exists;
}

void DrawingLayers::SizeSurface(Surface& surface, bool exists, const QSize& size)
{
    surface.exists = exists;
    // A surface that is not needed gives up its memory. One of unchanged size keeps its old pixels
    // until OpenSurface wipes them.
    if (!exists)
        surface.image = QImage();
    else if (surface.image.size() != size) {
        surface.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        surface.image.fill(Qt::transparent);
        surface.clear = true;
    }
}

void DrawingLayers::OpenSurface(Surface& surface)
{
    // A freshly made image is transparent already, and the flag saves filling it twice.
    if (!surface.clear)
        surface.image.fill(Qt::transparent);
    surface.clear = false;
    // Drawing happens in client coordinates, whatever the frame's origin.
    surface.painter = LayerPainting::OpenInClient(surface.image, m_frame.topLeft());
}

void DrawingLayers::ComposeLayer(Layer layer)
{
    Surface& surface = m_layers[static_cast<size_t>(layer)];
    // No painter means no use in this frame, and the image may still hold an earlier frame's
    // pixels.
    if (!surface.painter)
        return;
    surface.painter->end();
    m_target->drawImage(m_frame.topLeft(), surface.image);
}

void DrawingLayers::EndFrame()
{
    if (m_target && !m_tooSmall) {
        // From bottom to top: each image covers the ones before it.
        for (Layer layer : {MAP, OUTLINES, SHADOWS, TOP})
            ComposeLayer(layer);
    }
    for (Surface& surface : m_layers) {
        surface.painter.reset();
        surface.exists = false;
    }
    m_shadowStrokes.painter.reset();
    m_shadowStrokes.exists = false;
    m_target = nullptr;
}

QPainter* DrawingLayers::GetLayer(Layer layer)
{
    if (!m_target || layer < TARGET || layer >= LAYER_COUNT)
        return nullptr;
    if (layer == TARGET)
        return m_target;
    if (!Exists(layer))
        return nullptr;
    Surface& surface = m_layers[static_cast<size_t>(layer)];
    if (!surface.painter)
        OpenSurface(surface);
    return surface.painter.get();
}

std::vector<std::unique_ptr<LayerBand>> DrawingLayers::OpenBands(int count)
{
    std::vector<std::unique_ptr<LayerBand>> bands;
    // These calls also open the three surfaces, which clears them and makes EndFrame compose TOP
    // and SHADOWS; the bands are handed the images directly.
    if (!GetLayer(TOP) || !GetLayer(SHADOWS) || !GetShadowStrokes())
        return bands;
    const int height = m_frame.height();
    // A surface exists only in a frame at least 5 pixels high, so the upper bound is never below
    // the lower.
    count = std::clamp(count, 1, height);
    // Each band starts at the row where the previous one ends: 100 rows in 3 bands split into
    // 0-33, 33-66 and 66-100.
    for (int band = 0; band < count; ++band) {
        bands.push_back(std::make_unique<LayerBand>(
            m_layers[TOP].image, m_layers[SHADOWS].image, m_shadowStrokes.image,
            height * band / count, height * (band + 1) / count, m_frame.topLeft()));
    }
    return bands;
}

QPainter* DrawingLayers::GetShadowStrokes()
{
    if (!m_target || !m_shadowStrokes.exists)
        return nullptr;
    if (!m_shadowStrokes.painter)
        OpenSurface(m_shadowStrokes);
    return m_shadowStrokes.painter.get();
}

void DrawingLayers::ComposeShadowStrokes(double opacity)
{
    QPainter* layer = GetLayer(SHADOWS);
    if (!m_shadowStrokes.painter || !layer)
        return;
    // Releases the painter before the image is read. The next GetShadowStrokes then opens a wiped
    // surface, so strokes can be composed in several rounds within a frame.
    m_shadowStrokes.painter.reset();
    LayerPainting::LayAtOpacity(*layer, m_frame.topLeft(), m_shadowStrokes.image, opacity);
}
