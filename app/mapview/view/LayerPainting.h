#pragma once

#include <memory>

class QImage;
class QPainter;
class QPoint;

// What the frame's layers and their bands of rows (LayerBand) do alike with an image of theirs.
namespace LayerPainting {

// An antialiased painter on the image that draws in client coordinates, the image's top-left
// lying at origin.
std::unique_ptr<QPainter> OpenInClient(QImage& image, const QPoint& origin);
// Lays the image, its top-left at origin in the layer's client coordinates, onto the layer at the
// opacity; the layer's own opacity stays as it was.
void LayAtOpacity(QPainter& layer, const QPoint& origin, const QImage& image, double opacity);

}  // namespace LayerPainting
