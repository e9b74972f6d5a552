#pragma once

#include <algorithm>

#include <QRect>

// A rectangle as dialog layout code computes with it: right and bottom lie just outside (a
// control from 0 to 100 is 100 pixels wide), unlike QRect's right() and bottom().
struct DlgRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // True when it covers no pixel.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    DlgRect United(const DlgRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    static DlgRect FromQRect(const QRect& rect)
    {
        return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    }

    bool operator==(const DlgRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    bool operator!=(const DlgRect& other) const { return !(*this == other); }
};
