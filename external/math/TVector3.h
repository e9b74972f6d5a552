/*
 * The 3-D counterpart of TVector2, built the same way: the lengths rest on Dot, the binary
 * operators on the compound ones.
 */
#pragma once

#include <cmath>

// A plain 3-D value: x, y, z (a track position is longitude, latitude, elevation).
template <typename Real>
struct TVector3
{
    Real x = 0;
    Real y = 0;
    Real z = 0;

    TVector3() = default;
    TVector3(Real xValue, Real yValue, Real zValue) : x(xValue), y(yValue), z(zValue) {}

    Real Dot(const TVector3& other) const { return x * other.x + y * other.y + z * other.z; }
    Real SquaredLength() const { return Dot(*this); }
    // The components are squared first, so doubles beyond about 1e154 give infinity even though
    // the length itself would fit.
    Real Length() const { return std::sqrt(SquaredLength()); }

    TVector3& operator+=(const TVector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    TVector3& operator-=(const TVector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    TVector3& operator*=(Real factor)
    {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }

    // Takes a by value, which gives the compound operator a scratch copy to change.
    friend TVector3 operator+(TVector3 a, const TVector3& b) { return a += b; }
    friend TVector3 operator-(TVector3 a, const TVector3& b) { return a -= b; }
    friend TVector3 operator-(const TVector3& a) { return TVector3(-a.x, -a.y, -a.z); }
    friend TVector3 operator*(TVector3 a, Real factor) { return a *= factor; }
    // Allows the factor on the left; as a non-template friend it also accepts an int factor, which
    // converts to Real.
    friend TVector3 operator*(Real factor, TVector3 a) { return a *= factor; }
};
