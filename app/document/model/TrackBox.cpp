/*
 * Grows a box by uniting it with others, a single point counting as a box of no extent, through
 * strict comparisons that are false for NaN.
 */
#include "app/document/model/TrackBox.h"

#include <limits>

void TrackBox::Add(const TVector3<double>& point)
{
    UniteBoundingBoxes(*this, TrackBox{point, point});
}

void TrackBox::Add(const TrackPoint& point)
{
    // Works on a copy, so the missing elevation is blanked for the box only.
    TVector3<double> position = point.position;
    // A NaN replaces no bound.
    if (!point.HasElevation())
        position.z = std::numeric_limits<double>::quiet_NaN();
    Add(position);
}

void UniteBoundingBoxes(TrackBox& box, const TrackBox& other)
{
    if (other.min.x < box.min.x)
        box.min.x = other.min.x;
    if (other.min.y < box.min.y)
        box.min.y = other.min.y;
    if (other.min.z < box.min.z)
        box.min.z = other.min.z;
    if (other.max.x > box.max.x)
        box.max.x = other.max.x;
    if (other.max.y > box.max.y)
        box.max.y = other.max.y;
    if (other.max.z > box.max.z)
        box.max.z = other.max.z;
}
