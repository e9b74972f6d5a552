/*
 * Arithmetic for 2-D values, in which the binary operators build on the compound ones and the
 * lengths on Dot.
 */
#pragma once

#include <cmath>

// A plain 2-D value: x then y (longitude then latitude in degrees, or pixels).
template <typename Real>
struct TVector2
{
    Real x = 0;
    Real y = 0;

    TVector2() = default;
    TVector2(Real xValue, Real yValue) : x(xValue), y(yValue) {}

    Real Dot(const TVector2& other) const { return x * other.x + y * other.y; }
    // Saves the square root where only comparison or division is needed: (3, 4) gives 25, its
    // Length 5.
    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return std::sqrt(SquaredLength()); }

    TVector2& operator+=(const TVector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    TVector2& operator-=(const TVector2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    TVector2& operator*=(Real factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }

    // The left operand is a copy, so the compound operator can change and return it without
    // touching the caller's vector.
    friend TVector2 operator+(TVector2 a, const TVector2& b) { return a += b; }
    friend TVector2 operator-(TVector2 a, const TVector2& b) { return a -= b; }
    friend TVector2 operator-(const TVector2& a) { return TVector2(-a.x, -a.y); }
    friend TVector2 operator*(TVector2 a, Real factor) { return a *= factor; }
    friend TVector2 operator*(Real factor, TVector2 a) { return a *= factor; }
};
