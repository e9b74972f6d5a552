/*
 * Ties client coordinates to an image's own pixels, both for drawing into it and for laying it
 * onto a layer.
 */
#include "app/mapview/view/LayerPainting.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

namespace LayerPainting {

std::unique_ptr<QPainter> OpenInClient(QImage& image, const QPoint& origin)
{
    auto painter = std::make_unique<QPainter>(&image);
    painter->setRenderHint(QPainter::Antialiasing);
    // With origin (0, 100), client point (5, 120) lands on pixel (5, 20).
    painter->translate(-origin);
    return painter;
}

void LayAtOpacity(QPainter& layer, const QPoint& origin, const QImage& image, double opacity)
{
    layer.save();
    layer.setOpacity(opacity);
    layer.drawImage(origin, image);
    layer.restore();
}

}  // namespace LayerPainting
