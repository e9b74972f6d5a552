#pragma once

// Reference ellipsoids of the Earth. The numbering is fixed: callers store and pass the value.
enum class EarthEllipsoid
{
    Airy = 0,
    AustralianNational = 1,
    Bessel1841 = 2,
    Bessel1841Namibia = 3,
    Clarke1866 = 4,
    Clarke1880 = 5,
    Everest = 6,
    Fischer1960Mercury = 7,
    Fischer1968 = 8,
    Grs1967 = 9,
    Grs1980 = 10,
    Helmert1906 = 11,
    Hough = 12,
    International = 13,
    Krassovsky = 14,
    ModifiedAiry = 15,
    ModifiedEverest = 16,
    ModifiedFischer1960 = 17,
    SouthAmerican1969 = 18,
    Wgs60 = 19,
    Wgs66 = 20,
    Wgs72 = 21,
    Wgs84 = 22,
};

// The constants of one reference ellipsoid, as map projections use them.
struct Ellipsoid
{
    double equatorialRadius = 0;      // semi-major axis a, metres
    double eccentricitySq = 0;        // first eccentricity squared: (a² - b²) / a²
    double secondEccentricitySq = 0;  // second eccentricity squared: (a² - b²) / b²

    // Throws std::out_of_range for a value that names no ellipsoid.
    static Ellipsoid Get(EarthEllipsoid which);
};
