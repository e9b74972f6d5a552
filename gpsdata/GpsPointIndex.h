#pragma once

#include <map>
#include <vector>

#include "external/math/TVector3.h"
#include "gpsdata/GpsPoint.h"

// Finds the points of a list by cumulative time, by cumulative length or by position. The
// length is measured on the raw coordinates (degrees and metres, unscaled) and a step of more
// than six hours is a gap that adds neither time nor length. Point status is not looked at.
//
// The index keeps a pointer to the list it was built from, without owning it: the list must
// outlive the index or be indexed again after it changes.
class GpsPointIndex
{
public:
    GpsPointIndex() = default;
    virtual ~GpsPointIndex() = default;
    GpsPointIndex(const GpsPointIndex&) = default;
    GpsPointIndex& operator=(const GpsPointIndex&) = default;

    // Indexes the list; a null list leaves the index empty.
    void BuildIndex(const GpsPoints* points);
    void Clear();

    // The last point whose cumulative time (days) is not above the time: the last index
    // beyond the end, -1 below 0 or without a list. Among points of equal cumulative time (a
    // gap) the later one.
    int GetByTime(double days) const;
    // The same by cumulative length.
    int GetByLength(double length) const;
    // The point nearest to the position (longitude, latitude, altitude, unscaled); the first of
    // equally near ones; 0 without points.
    int GetByPoint(const TVector3<double>& position) const;
    // The cumulative time (days) or length of a point; 0 for an index out of range.
    double GetTimeByIndex(int index) const;
    double GetDistByIndex(int index) const;

    double GetTotalTime() const { return m_totalTime; }
    double GetTotalLength() const { return m_totalLength; }

private:
    int Lookup(const std::map<double, int>& keys, double key) const;

    std::map<double, int> m_byLength;
    std::map<double, int> m_byTime;
    std::vector<double> m_lengths;
    std::vector<double> m_times;
    double m_totalLength = 0;
    double m_totalTime = 0;
    const GpsPoints* m_points = nullptr;
};
