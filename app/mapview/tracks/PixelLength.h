#pragma once

#include <cmath>

#include <QPointF>

// The length of a vector in pixels: std::hypot's care for overflow costs more than the short
// pieces and shapes a frame measures.
inline double PixelLength(const QPointF& vector)
{
    return std::sqrt(vector.x() * vector.x() + vector.y() * vector.y());
}
