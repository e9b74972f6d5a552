#pragma once

#include <deque>
#include <memory>

#include "trackbase/TrackPointEx.h"

// A limit on one calculated value of a point, with the reason value a rejected point gets.
// Every comparison is strict, and a value that does not compare (NaN) keeps the point.
class BasicFilter
{
public:
    // Answers of Test.
    enum Answer
    {
        KEEP = 0,
        REJECT_PREVIOUS = 1,
        REJECT_THIS = 2,
        REJECT_NEXT = 3
    };

    BasicFilter(double threshold, int reason) : m_threshold(threshold), m_reason(reason) {}
    virtual ~BasicFilter() = default;

    virtual int Test(const TrackPointEx& point) const = 0;

    double GetThreshold() const { return m_threshold; }
    int GetReason() const { return m_reason; }

protected:
    static int RejectWhen(bool rejected) { return rejected ? REJECT_THIS : KEEP; }

private:
    double m_threshold;
    int m_reason;
};

// Forward acceleration below minus the threshold (m/s²); kind 3.
class BasicFilterAccBrake : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

// Forward acceleration above the threshold (m/s²); kind 4.
class BasicFilterAccForward : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

// Radial acceleration above the threshold (m/s²); kind 5.
class BasicFilterAccRadial : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

// Leg from the previous point shorter than the threshold (metres); kind 6.
class BasicFilterDist : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

// Speed above the threshold (km/h); kind 7.
class BasicFilterHighSpeed : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

// Speed below the threshold (km/h); kind 8.
class BasicFilterLowSpeed : public BasicFilter
{
public:
    using BasicFilter::BasicFilter;
    int Test(const TrackPointEx& point) const override;
};

typedef std::deque<std::unique_ptr<BasicFilter>> BasicFilterList;

// Appends the filter of that kind (3 to 8, the base reason code of what it rejects); false,
// and nothing appended, for any other kind.
bool MakeBasicFilter(BasicFilterList& filters, int reason, double threshold, int kind);
