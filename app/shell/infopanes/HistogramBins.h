#pragma once

#include <map>
#include <vector>

// Counts of values in equal bins from 0 to an upper bound: the largest value, at least 1 and at
// most 200. A value at a bin's lower edge counts in that bin; values beyond the ends count in
// the end bins. No values or no bins give no counts and an upper bound of 0.
struct HistogramBins
{
    // Lowest range first.
    std::vector<int> counts;
    double upper = 0.0;
    double width = 0.0;
    int largest = 0;

    static HistogramBins Compute(const std::vector<double>& values, int binCount);
};

// What the histogram window holds: the track it counts for (-1 for none), the values, the
// counts of equal values and the bin counts of the last paint.
struct HistogramViewData
{
    int trackId = -1;
    std::vector<double> values;
    std::map<double, int> cache;
    std::vector<int> binCounts;

    void Clear()
    {
        values.clear();
        cache.clear();
        binCounts.clear();
    }
};
