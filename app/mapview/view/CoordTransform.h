#pragma once

#include <boost/shared_ptr.hpp>

#include "app/document/bus/UpdateCounter.h"
#include "app/mapview/view/CoordTransformI.h"

// The map view's transform. Between calls it holds the client rectangle, the centre, the scale
// (metres per pixel) and the stretch factor, which is recomputed from the latitudes of the top
// and bottom client edges after every change and is never below 0.2.
class CoordTransform : public CoordTransformI
{
public:
    // Metres in one degree of latitude.
    static constexpr double METRES_PER_DEGREE = 111111.11111111111;
    static constexpr double MIN_SCALE = 0.02;
    static constexpr double MAX_SCALE = 24000.0;

    CoordTransform();
    CoordTransform(const CoordTransform&) = delete;
    CoordTransform& operator=(const CoordTransform&) = delete;

    void SetClientRect(const ClientRect& rect) override;
    void FitBox(const DoubleBox& box, double factor) override;
    void ZoomBy(double factor) override;
    void SetCenter(const GeoPoint& point) override;
    void ZoomAt(double factor, const PixelPoint& pixel) override;
    void PlacePointAtPixel(const PixelPoint& pixel, const GeoPoint& point) override;
    void SetScale(double metresPerPixel) override;
    void Pan(int dx, int dy) override;
    GeoPoint PixelToGeo(const PixelPoint& pixel) const override;
    PixelPoint GeoToPixel(const GeoPoint& point) const override;
    std::pair<double, double> GeoToPixelExact(const GeoPoint& point) const override;
    PixelAffine GetPixelAffine() const override;
    double GetScale() const override { return m_scale; }
    GeoPoint GetCenter() const override { return {m_lon, m_lat}; }
    const ClientRect& GetClientRect() const override { return m_rect; }
    DoubleBox GetClientBox() const override;
    boost::shared_ptr<UpdateWatcherI> CreateWatcher() const override;

    double GetStretch() const { return m_stretch; }
    // The factor for a view whose edges lie at these latitudes: 1 across or at the equator,
    // else the cosine at the edge nearer to it, at least 0.2.
    static double StretchForLatitudes(double first, double second);
    // Half away from zero, saturated to the int range; NaN gives the smallest int, far off any
    // screen.
    static int RoundToPixel(double value);

private:
    double DegreesPerPixel() const { return m_scale / METRES_PER_DEGREE; }
    double CenterX() const;
    double CenterY() const;
    void UpdateStretch();
    // The pixels per degree at which the box fills the client area, 0 when it cannot.
    double FitRatio(const DoubleBox& box, double stretch) const;

    ClientRect m_rect{0, 0, 0, 0};
    double m_lon = 0.0;
    double m_lat = 0.0;
    double m_scale = MAX_SCALE;
    // METRES_PER_DEGREE / m_scale: the track walks convert every point, and a division per
    // axis held each conversion up.
    double m_pixelsPerDegree = METRES_PER_DEGREE / MAX_SCALE;
    double m_stretch = 1.0;
    boost::shared_ptr<UpdateCounterImpl> m_counter;
};
