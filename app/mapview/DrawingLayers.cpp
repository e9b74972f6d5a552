#include "app/mapview/DrawingLayers.h"

#include <algorithm>

#include <QPalette>

bool DrawingLayers::BeginFrame(QPainter& target, const QRect& clientRect)
{
    m_target = &target;
    m_frame = clientRect;
    target.fillRect(m_frame,
                    m_background.isValid() ? m_background : QPalette().color(QPalette::Window));
    if (m_showMap) {
        CreateSurface(1);
        CreateSurface(4);
    }
    CreateSurface(3);
    CreateSurface(2);
    m_tooSmall = m_frame.width() < 5 || m_frame.height() < 5;
    if (m_tooSmall || !m_showMap)
        target.fillRect(m_frame, QColor::fromRgba(NO_MAP_COLOR));
    if (m_tooSmall) {
        EndFrame();
        return false;
    }
    return true;
}

void DrawingLayers::CreateSurface(int index)
{
    Surface& surface = m_layers[static_cast<size_t>(index)];
    surface.image =
        std::make_unique<QImage>(std::max(1, m_frame.width()), std::max(1, m_frame.height()),
                                 QImage::Format_ARGB32_Premultiplied);
    surface.image->fill(Qt::transparent);
    surface.painter = std::make_unique<QPainter>(surface.image.get());
    surface.painter->setRenderHint(QPainter::Antialiasing);
    // Drawing happens in client coordinates, whatever the frame's origin.
    surface.painter->translate(-m_frame.topLeft());
}

void DrawingLayers::ComposeLayer(int index)
{
    Surface& surface = m_layers[static_cast<size_t>(index)];
    if (!surface.image)
        return;
    surface.painter->end();
    m_target->drawImage(m_frame.topLeft(), *surface.image);
}

void DrawingLayers::EndFrame()
{
    if (m_target && !m_tooSmall) {
        if (m_showMap) {
            ComposeLayer(1);
            ComposeLayer(4);
        }
        ComposeLayer(3);
        ComposeLayer(2);
    }
    for (Surface& surface : m_layers) {
        surface.painter.reset();
        surface.image.reset();
    }
    m_target = nullptr;
}

QPainter* DrawingLayers::GetLayer(int index)
{
    if (!m_target || index < 0 || index >= LAYER_COUNT)
        return nullptr;
    if (index == 0)
        return m_target;
    return m_layers[static_cast<size_t>(index)].painter.get();
}
