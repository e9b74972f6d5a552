#pragma once

#include <array>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "app/document/bus/UpdateWatcherI.h"

// A geographic point: longitude, latitude in degrees.
using GeoPoint = std::pair<double, double>;
// A pixel of the map view's client area: x, y.
using PixelPoint = std::pair<int, int>;
// Client rectangle in pixels: left, top, right, bottom.
using ClientRect = std::array<int, 4>;
// Four doubles: min-x, min-y, max-x, max-y (degrees for a geographic box).
using DoubleBox = std::array<double, 4>;

// The linear form of a transform's geographic-to-pixel conversion, taken once per frame so that
// the walks over every point of a track convert inline rather than through a virtual call each.
// Apply gives exactly what GeoToPixelExact gives: the same operations in the same order.
struct PixelAffine
{
    double lon = 0.0;
    double lat = 0.0;
    double pixelsPerDegree = 1.0;
    double stretch = 1.0;
    double centerX = 0.0;
    double centerY = 0.0;

    std::pair<double, double> Apply(double x, double y) const
    {
        const double ex = (x - lon) * pixelsPerDegree;
        const double ey = (y - lat) * pixelsPerDegree;
        return {ex * stretch + centerX, centerY - ey};
    }
};

// Geographic degrees to map-view pixels and back, over a plain equirectangular projection with a
// horizontal stretch that keeps the map roughly conformal at the latitudes on screen. The scale
// is metres per pixel, always within [0.02, 24000]. Every change of rectangle, centre or scale
// counts one change on the transform's counter, which views watch to know when to repaint.
class CoordTransformI
{
public:
    virtual ~CoordTransformI() = default;
    virtual void SetClientRect(const ClientRect& rect) = 0;
    // Centres and scales the view so that the box fills the client area times the factor.
    virtual void FitBox(const DoubleBox& box, double factor) = 0;
    // Scale becomes scale / factor.
    virtual void ZoomBy(double factor) = 0;
    virtual void SetCenter(const GeoPoint& point) = 0;
    // Zooms by the factor, keeping the geographic point under the pixel where it is.
    virtual void ZoomAt(double factor, const PixelPoint& pixel) = 0;
    // Moves the centre so that the point lands on the pixel; latitude is clamped to [-90, 90].
    virtual void PlacePointAtPixel(const PixelPoint& pixel, const GeoPoint& point) = 0;
    // Clamped to [0.02, 24000]; NaN leaves the scale as it is.
    virtual void SetScale(double metresPerPixel) = 0;
    // The point under the client centre pixel moved by (dx, dy) becomes the new centre.
    virtual void Pan(int dx, int dy) = 0;
    virtual GeoPoint PixelToGeo(const PixelPoint& pixel) const = 0;
    // Rounded half away from zero, saturated to the int range.
    virtual PixelPoint GeoToPixel(const GeoPoint& point) const = 0;
    virtual std::pair<double, double> GeoToPixelExact(const GeoPoint& point) const = 0;
    // Valid until the transform next changes.
    virtual PixelAffine GetPixelAffine() const = 0;
    virtual double GetScale() const = 0;
    virtual GeoPoint GetCenter() const = 0;
    virtual const ClientRect& GetClientRect() const = 0;
    // The client rectangle as doubles: left, top, right, bottom.
    virtual DoubleBox GetClientBox() const = 0;
    virtual boost::shared_ptr<UpdateWatcherI> CreateWatcher() const = 0;
};
