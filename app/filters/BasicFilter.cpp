/*
 * Checks single track points against fixed limits and builds such checks from a numeric kind. Each
 * Test compares one value already calculated for the point and answers through RejectWhen, so it
 * rejects the point itself or keeps it. The filters hold no state between points, so the order of
 * the points does not affect an answer. MakeBasicFilter picks the class by kind and hands the
 * filter over to the caller's list, which owns it.
 */
#include "app/filters/BasicFilter.h"

#include "app/document/model/FilterReasons.h"

// Written as "value beyond the limit" so that NaN, which compares false, keeps the point.
int BasicFilterAccBrake::Test(const TrackPointEx& point) const
{
    // The threshold is given as a positive size and negated here: with 3, a value of -3.5 is
    // rejected while -3 and +5 are kept.
    return RejectWhen(point.accelerationTang < -GetThreshold());
}

int BasicFilterAccForward::Test(const TrackPointEx& point) const
{
    return RejectWhen(point.accelerationTang > GetThreshold());
}

int BasicFilterAccRadial::Test(const TrackPointEx& point) const
{
    return RejectWhen(point.accelerationNorm > GetThreshold());
}

int BasicFilterDist::Test(const TrackPointEx& point) const
{
    // With any positive threshold a repeated position, whose leg is 0, is rejected; with a
    // threshold of 0 it is kept.
    return RejectWhen(point.legLength < GetThreshold());
}

int BasicFilterHighSpeed::Test(const TrackPointEx& point) const
{
    return RejectWhen(point.speed > GetThreshold());
}

int BasicFilterLowSpeed::Test(const TrackPointEx& point) const
{
    return RejectWhen(point.speed < GetThreshold());
}

// The kind alone selects the comparison. The reason is only carried along in the filter, so the
// two may differ.
bool MakeBasicFilter(BasicFilterList& filters, int reason, double threshold, int kind)
{
    std::unique_ptr<BasicFilter> filter;
    switch (kind) {
        case FilterReason::HIGH_BRAKE_ACCEL:
            filter = std::make_unique<BasicFilterAccBrake>(threshold, reason);
            break;
        case FilterReason::HIGH_FORWARD_ACCEL:
            filter = std::make_unique<BasicFilterAccForward>(threshold, reason);
            break;
        case FilterReason::HIGH_RADIAL_ACCEL:
            filter = std::make_unique<BasicFilterAccRadial>(threshold, reason);
            break;
        case FilterReason::SMALL_DISTANCE:
            filter = std::make_unique<BasicFilterDist>(threshold, reason);
            break;
        case FilterReason::HIGH_SPEED:
            filter = std::make_unique<BasicFilterHighSpeed>(threshold, reason);
            break;
        case FilterReason::LOW_SPEED:
            filter = std::make_unique<BasicFilterLowSpeed>(threshold, reason);
            break;
        default:
            // Leaves before the append below, so the list never receives a null filter.
            return false;
    }
    filters.push_back(std::move(filter));
    return true;
}
