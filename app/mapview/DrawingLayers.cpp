/*
 * Paints a frame through off-screen layers that are stacked over the target at the end. BeginFrame
 * fills the background and settles which layers exist, GetLayer hands out their painters, and
 * EndFrame draws the used ones onto the target. A layer is cleared and given its painter at its
 * first request, so an unused one costs neither clearing nor drawing. The painters last only until
 * EndFrame, and the target, kept as a bare pointer, must live as long.
 */
#include "app/mapview/DrawingLayers.h"

#include <algorithm>

#include <QPalette>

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
    for (int index = 1; index < LAYER_COUNT; ++index) {
        Surface& surface = m_layers[static_cast<size_t>(index)];
        surface.exists = !m_tooSmall && (m_showMap || (index != 1 && index != 4));
        if (!surface.exists)
            surface.image = QImage();
        else if (surface.image.size() != size)
            surface.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    if (m_tooSmall) {
        // Drops the target, so that GetLayer gives null for every index, 0 included.
        EndFrame();
        return false;
    }
    return true;
}

bool DrawingLayers::Exists(int index) const
{
    return index >= 1 && index < LAYER_COUNT && m_layers[static_cast<size_t>(index)].exists;
}

void DrawingLayers::OpenSurface(Surface& surface)
{
    surface.image.fill(Qt::transparent);
    surface.painter = std::make_unique<QPainter>(&surface.image);
    surface.painter->setRenderHint(QPainter::Antialiasing);
    // Drawing happens in client coordinates, whatever the frame's origin.
    surface.painter->translate(-m_frame.topLeft());
}

void DrawingLayers::ComposeLayer(int index)
{
    Surface& surface = m_layers[static_cast<size_t>(index)];
    if (!surface.painter)
        return;
    // Painting on the image has to end before the image is drawn.
    surface.painter->end();
    m_target->drawImage(m_frame.topLeft(), surface.image);
}

void DrawingLayers::EndFrame()
{
    if (m_target && !m_tooSmall) {
        // From bottom to top: layer 2 is drawn last and covers the others.
        for (int index : {1, 4, 3, 2})
            ComposeLayer(index);
    }
    for (Surface& surface : m_layers) {
        surface.painter.reset();
        surface.exists = false;
    }
    m_target = nullptr;
}

QPainter* DrawingLayers::GetLayer(int index)
{
    if (!m_target || index < 0 || index >= LAYER_COUNT)
        return nullptr;
    if (index == 0)
        return m_target;
    if (!Exists(index))
        return nullptr;
    Surface& surface = m_layers[static_cast<size_t>(index)];
    if (!surface.painter)
        OpenSurface(surface);
    return surface.painter.get();
}
