#include "external/math/Ellipsoid.h"

#include <iterator>
#include <stdexcept>

namespace {

struct Definition
{
    double equatorialRadius;   // metres
    double inverseFlattening;  // a / (a - b)
};

// Indexed by EarthEllipsoid.
const Definition DEFINITIONS[] = {
    {6377563.396, 299.3249646},  // Airy 1830
    {6378160.0, 298.25},         // Australian National
    {6377397.155, 299.1528128},  // Bessel 1841
    {6377483.865, 299.1528128},  // Bessel 1841 (Namibia)
    {6378206.4, 294.9786982},    // Clarke 1866
    {6378249.145, 293.465},      // Clarke 1880
    {6377276.345, 300.8017},     // Everest 1830
    {6378166.0, 298.3},          // Fischer 1960 (Mercury)
    {6378150.0, 298.3},          // Fischer 1968
    {6378160.0, 298.247167427},  // GRS 1967
    {6378137.0, 298.257222101},  // GRS 1980
    {6378200.0, 298.3},          // Helmert 1906
    {6378270.0, 297.0},          // Hough
    {6378388.0, 297.0},          // International 1924
    {6378245.0, 298.3},          // Krassovsky 1940
    {6377340.189, 299.3249646},  // Modified Airy
    {6377304.063, 300.8017},     // Modified Everest
    {6378155.0, 298.3},          // Modified Fischer 1960
    {6378160.0, 298.25},         // South American 1969
    {6378165.0, 298.3},          // WGS 60
    {6378145.0, 298.25},         // WGS 66
    {6378135.0, 298.26},         // WGS 72
    {6378137.0, 298.257223563},  // WGS 84
};

}  // namespace

Ellipsoid Ellipsoid::Get(EarthEllipsoid which)
{
    const auto index = static_cast<size_t>(which);
    if (index >= std::size(DEFINITIONS))
        throw std::out_of_range("unknown earth ellipsoid");
    const Definition& definition = DEFINITIONS[index];
    const double flattening = 1.0 / definition.inverseFlattening;
    Ellipsoid ellipsoid;
    ellipsoid.equatorialRadius = definition.equatorialRadius;
    ellipsoid.eccentricitySq = flattening * (2.0 - flattening);
    ellipsoid.secondEccentricitySq = ellipsoid.eccentricitySq / (1.0 - ellipsoid.eccentricitySq);
    return ellipsoid;
}
