/*
 * Projects a latitude and longitude in degrees onto the UTM grid of the WGS84 ellipsoid.
 * FromLatLon wraps the longitude, picks zone and band, and then evaluates a truncated transverse
 * Mercator series around the zone's central meridian. That order matters: Zone expects a wrapped
 * longitude, and the easting is measured from the meridian the zone gives. Non-finite input
 * returns early with NaN coordinates, before Zone could cast it to int.
 */
#include "commonui/UtmPosition.h"

#include <cmath>
#include <limits>

#include "external/math/Ellipsoid.h"
#include "external/math/TMath.h"

namespace {

constexpr double kScaleFactor = 0.9996;
// Keeps eastings positive for points west of the central meridian.
constexpr double kFalseEasting = 500000;
constexpr double kFalseNorthing = 10000000;
const wchar_t kBands[] = L"CDEFGHJKLMNPQRSTUVWX";

// The longitude in -180 to under 180.
double NormalizeLongitude(double longitude)
{
    return longitude + 180 - std::floor((longitude + 180) / 360) * 360 - 180;
}

int Zone(double latitude, double longitude)
{
    // Off south-western Norway zone 32 is widened westwards to 3°, at the cost of zone 31.
    if (latitude >= 56 && latitude < 64 && longitude >= 3 && longitude < 12)
        return 32;
    // Around Svalbard four wide zones cover the area, and 32, 34 and 36 are not used.
    if (latitude >= 72 && latitude < 84 && longitude >= 0 && longitude < 42) {
        if (longitude < 9)
            return 31;
        if (longitude < 21)
            return 33;
        return longitude < 33 ? 35 : 37;
    }
    // The cast cuts off the fraction: -180 gives 0.5 + 0.5 = 1, and 6 gives 31.5 + 0.5 = 32, where
    // zone 32 begins.
    return static_cast<int>((longitude + 183) / 6 + 0.5);
}

// Band X runs from 72° to 84°; the polar areas beyond have no band.
wchar_t Band(double latitude)
{
    if (latitude < -80 || latitude > 84)
        return L' ';
    // Bands are 8° high. Latitude -8.5 gives 1, then -2, and so index 8, the letter L.
    int i = static_cast<int>(std::fabs(latitude) * 0.125);
    if (latitude < 0)
        i = -1 - i;
    // Latitudes from 80 to 84 would give 10 and are held in band X; -80 would give -11 and is held
    // in C.
    i = i < -10 ? -10 : (i > 9 ? 9 : i);
    return kBands[10 + i];
}

// Distance along the meridian from the equator to the latitude phi (radians).
double MeridianArc(double a, double e2, double phi)
{
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    return a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) -
                (35 * e6 / 3072) * std::sin(6 * phi));
}

}  // namespace

UtmPosition UtmPosition::FromLatLon(double latitude, double longitude)
{
    UtmPosition utm;
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        utm.easting = utm.northing = std::numeric_limits<double>::quiet_NaN();
        return utm;
    }
    const double lon = NormalizeLongitude(longitude);
    utm.zone = Zone(latitude, lon);
    utm.band = Band(latitude);

    const Ellipsoid wgs84 = Ellipsoid::Get(EarthEllipsoid::Wgs84);
    const double a = wgs84.equatorialRadius;
    const double e2 = wgs84.eccentricitySq;
    const double ep2 = wgs84.secondEccentricitySq;
    // Zone 32 gives 9°. The widened zones keep their usual meridian, so the offset from it can
    // exceed 3° there.
    const double centralMeridian = utm.zone * 6 - 183;
    const double phi = latitude * TMath<double>::DEG_TO_RAD;

    const double sinPhi = std::sin(phi);
    const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
    const double t = std::tan(phi) * std::tan(phi);
    const double c = ep2 * std::cos(phi) * std::cos(phi);
    const double A = std::cos(phi) * (lon - centralMeridian) * TMath<double>::DEG_TO_RAD;
    const double A2 = A * A;
    const double A4 = A2 * A2;

    utm.easting = kScaleFactor * n *
                      (A + (1 - t + c) * A2 * A / 6 +
                       (5 - 18 * t + t * t + 72 * c - 58 * ep2) * A4 * A / 120) +
                  kFalseEasting;
    utm.northing =
        kScaleFactor * (MeridianArc(a, e2, phi) +
                        n * std::tan(phi) *
                            (A2 / 2 + (5 - t + 9 * c + 4 * c * c) * A4 / 24 +
                             (61 - 58 * t + t * t + 600 * c - 330 * ep2) * A4 * A2 / 720));
    // South of the equator the northing is negative up to here; the offset makes it positive.
    if (latitude < 0)
        utm.northing += kFalseNorthing;
    return utm;
}
