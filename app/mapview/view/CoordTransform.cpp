/*
 * Converts between degrees and client pixels from four pieces of state: rectangle, centre, scale
 * and stretch. The setters end by recomputing the stretch where needed and counting a change,
 * which is how watchers learn of it. Centring, panning and anchored zooming all come down to
 * PlacePointAtPixel, and zooming to SetScale, so clamping and the checks for unusable numbers sit
 * in those two. The stretch depends on the visible latitudes, which depend on centre and scale, so
 * the order of updates matters and FitBox has to iterate.
 */
#include "app/mapview/view/CoordTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "external/math/TMath.h"

namespace {

// Integer midpoint of two edges, truncated toward zero as the view's centre pixel is defined;
// 64-bit so that extreme rectangles cannot overflow.
double MidPixel(int low, int high)
{
    // Edges 0 and 801 give 400. The result is always a whole number, which SetCenter relies on
    // when it casts it to int.
    const std::int64_t half = (static_cast<std::int64_t>(high) - low) / 2;
    return static_cast<double>(low + half);
}

double ClampLatitude(double latitude)
{
    return std::min(90.0, std::max(-90.0, latitude));
}

}  // namespace

CoordTransform::CoordTransform() : m_counter(CreateUpdateKeeper()) {}

double CoordTransform::CenterX() const
{
    return MidPixel(m_rect[0], m_rect[2]);
}

double CoordTransform::CenterY() const
{
    return MidPixel(m_rect[1], m_rect[3]);
}

double CoordTransform::StretchForLatitudes(double first, double second)
{
    const double a = ClampLatitude(first);
    const double b = ClampLatitude(second);
    // An edge exactly on the equator counts as reaching it.
    if ((a >= 0 && b <= 0) || (a <= 0 && b >= 0))
        return 1.0;
    // Edges at 50 and 60 degrees give cos 50, about 0.643; at 80 and 85 the cosine is about 0.174
    // and the floor of 0.2 applies.
    const double factor =
        std::max(std::cos(a * TMath<double>::DEG_TO_RAD), std::cos(b * TMath<double>::DEG_TO_RAD));
    return std::max(0.2, factor);
}

void CoordTransform::UpdateStretch()
{
    // For a rectangle from 0 to 601 this is 300, so the top edge lies 300 pixels above the centre
    // and the bottom edge 301 below it.
    const std::int64_t h = (static_cast<std::int64_t>(m_rect[3]) - m_rect[1]) / 2;
    const double d = DegreesPerPixel();
    const double top = m_lat + d * static_cast<double>(h);
    const double bottom =
        m_lat + d * static_cast<double>(static_cast<std::int64_t>(m_rect[1]) + h - m_rect[3]);
    m_stretch = StretchForLatitudes(top, bottom);
}

void CoordTransform::SetClientRect(const ClientRect& rect)
{
    m_rect = rect;
    UpdateStretch();
    m_counter->CountChange();
}

void CoordTransform::SetScale(double metresPerPixel)
{
    // Tested explicitly because the min and max below would turn NaN into MIN_SCALE. Infinity
    // passes and ends at MAX_SCALE; zero and negative values end at MIN_SCALE.
    if (std::isnan(metresPerPixel))
        return;
    m_scale = std::min(MAX_SCALE, std::max(MIN_SCALE, metresPerPixel));
    // Must change together with m_scale: geographic-to-pixel conversion uses this value and the
    // reverse uses the scale.
    m_pixelsPerDegree = METRES_PER_DEGREE / m_scale;
    UpdateStretch();
    m_counter->CountChange();
}

void CoordTransform::PlacePointAtPixel(const PixelPoint& pixel, const GeoPoint& point)
{
    // Rejected before any state changes, and no change is counted.
    if (!std::isfinite(point.first) || !std::isfinite(point.second))
        return;
    const double d = DegreesPerPixel();
    // Latitude goes first, because the stretch follows from it and the longitude below is divided
    // by the new stretch. A pixel 100 below the middle puts the centre 100 pixels' worth of
    // degrees north of the point. If the latitude is clamped, the point misses the pixel
    // vertically.
    m_lat = ClampLatitude(point.second + (pixel.second - CenterY()) * d);
    UpdateStretch();
    m_lon = point.first + (CenterX() - pixel.first) * d / m_stretch;
    m_counter->CountChange();
}

void CoordTransform::SetCenter(const GeoPoint& point)
{
    // The offsets from the centre pixel are zero here, so the point itself becomes the centre,
    // apart from the latitude clamp.
    PlacePointAtPixel({static_cast<int>(CenterX()), static_cast<int>(CenterY())}, point);
}

void CoordTransform::ZoomBy(double factor)
{
    SetScale(m_scale / factor);
}

void CoordTransform::ZoomAt(double factor, const PixelPoint& pixel)
{
    // Read before the scale changes, as afterwards the pixel would already stand for another
    // place.
    const GeoPoint anchor = PixelToGeo(pixel);
    SetScale(m_scale / factor);
    PlacePointAtPixel(pixel, anchor);
}

void CoordTransform::Pan(int dx, int dy)
{
    const double x = CenterX() + dx;
    const double y = CenterY() + dy;
    const double d = DegreesPerPixel();
    // Pixel y grows downwards, so a positive dy moves the centre south while a positive dx moves
    // it east.
    SetCenter({(x - CenterX()) * d / m_stretch + m_lon, (CenterY() - y) * d + m_lat});
}

GeoPoint CoordTransform::PixelToGeo(const PixelPoint& pixel) const
{
    const double d = DegreesPerPixel();
    return {(pixel.first - CenterX()) * d / m_stretch + m_lon,
            (CenterY() - pixel.second) * d + m_lat};
}

std::pair<double, double> CoordTransform::GeoToPixelExact(const GeoPoint& point) const
{
    return GetPixelAffine().Apply(point.first, point.second);
}

PixelAffine CoordTransform::GetPixelAffine() const
{
    return {m_lon, m_lat, m_pixelsPerDegree, m_stretch, CenterX(), CenterY()};
}

int CoordTransform::RoundToPixel(double value)
{
    // Converting NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(value))
        return INT_MIN;
    const double rounded = value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.4999999);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

PixelPoint CoordTransform::GeoToPixel(const GeoPoint& point) const
{
    const auto exact = GeoToPixelExact(point);
    return {RoundToPixel(exact.first), RoundToPixel(exact.second)};
}

DoubleBox CoordTransform::GetClientBox() const
{
    return {double(m_rect[0]), double(m_rect[1]), double(m_rect[2]), double(m_rect[3])};
}

boost::shared_ptr<UpdateWatcherI> CoordTransform::CreateWatcher() const
{
    // The watcher is made on the transform's own counter, so it follows each change counted above.
    return CreateUpdateWatcher(m_counter);
}

double CoordTransform::FitRatio(const DoubleBox& box, double stretch) const
{
    // Multiplying by the stretch puts the width on the same footing as the height. A box 2 degrees
    // wide and 1 high at stretch 0.5 in an 800 by 600 client gives 800 and 600, and the smaller
    // one, 600, lets both sides fit.
    const double width = (box[2] - box[0]) * stretch;
    const double height = box[3] - box[1];
    const double clientWidth = static_cast<double>(m_rect[2]) - m_rect[0];
    const double clientHeight = static_cast<double>(m_rect[3]) - m_rect[1];
    const bool noWidth = width < TMath<double>::EPSILON;
    const bool noHeight = height < TMath<double>::EPSILON;
    if (noWidth && noHeight)
        return 0.0;
    if (noWidth)
        return clientHeight / height;
    if (noHeight)
        return clientWidth / width;
    return std::min(clientWidth / width, clientHeight / height);
}

void CoordTransform::FitBox(const DoubleBox& box, double factor)
{
    // Centred first, because the stretch that SetScale recomputes in the loop depends on the
    // centre's latitude.
    SetCenter({(box[0] + box[2]) / 2, (box[1] + box[3]) / 2});
    DoubleBox fitted = box;
    const double tiny = 1e-10;
    if (fitted[2] - fitted[0] < tiny) {
        fitted[0] -= tiny;
        fitted[2] += tiny;
    }
    if (fitted[3] - fitted[1] < tiny) {
        fitted[1] -= tiny;
        fitted[3] += tiny;
    }
    double stretch = StretchForLatitudes(fitted[1], fitted[3]);
    // Each pass scales with an assumed stretch, then takes the one the resulting view really has;
    // it stops when they differ by less than 0.1 percent, or after five passes.
    for (int pass = 0; pass < 5; ++pass) {
        // With p = 600 and a factor of 0.95 the scale is 111111.11 / 570, about 195 m/px. Fitting
        // stops at 0.25 m/px, although SetScale itself goes finer.
        const double p = FitRatio(fitted, stretch);
        // p of 0 gives +inf, which SetScale clamps to the largest scale.
        SetScale(std::max(0.25, METRES_PER_DEGREE / (p * factor)));
        const double changed = std::fabs(m_stretch - stretch);
        stretch = m_stretch;
        if (changed < 0.001 * m_stretch)
            break;
    }
}
