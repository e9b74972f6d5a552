// Counting values into the histogram's bins.
#include "app/shell/infopanes/HistogramBins.h"

#include <gtest/gtest.h>

TEST(HistogramBinsTest, CountsByTable)
{
    const struct
    {
        std::vector<double> values;
        int binCount;
        double upper;
        std::vector<int> counts;
        int largest;
    } rows[] = {
        {{}, 4, 0, {}, 0},                         // nothing to count
        {{1, 2, 3}, 0, 0, {}, 0},                  // no bins
        {{1, 2, 3}, -3, 0, {}, 0},                 // a negative width
        {{0, 1, 2, 3, 4}, 4, 4, {1, 1, 1, 2}, 2},  // lower edges count in their bin, the top last
        {{0.2, 0.5}, 2, 1, {1, 1}, 1},             // the upper bound is at least 1
        {{-5, 10, 250}, 4, 200, {2, 0, 0, 1}, 2},  // beyond the ends: the end bins
        {{-5, -1}, 2, 1, {2, 0}, 2},               // only negative values
    };
    for (const auto& row : rows) {
        const HistogramBins bins = HistogramBins::Compute(row.values, row.binCount);
        EXPECT_EQ(bins.upper, row.upper) << row.binCount;
        EXPECT_EQ(bins.counts, row.counts) << row.binCount;
        EXPECT_EQ(bins.largest, row.largest) << row.binCount;
    }
}
