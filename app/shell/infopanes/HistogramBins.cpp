/*
 * Goes over the values twice: once for the largest, which fixes the bin width, and once to count
 * each value into its bin.
 */
#include "app/shell/infopanes/HistogramBins.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const double kMaxUpper = 200.0;
const double kMinUpper = 1.0;

}  // namespace

HistogramBins HistogramBins::Compute(const std::vector<double>& values, int binCount)
{
    HistogramBins bins;
    if (values.empty() || binCount <= 0)
        return bins;
    double largest = values.front();
    for (double v : values)
        largest = std::max(largest, v);
    bins.upper = std::min(kMaxUpper, std::max(kMinUpper, largest));
    bins.width = bins.upper / binCount;
    if (!(bins.width > 0)) {
        bins.upper = 0.0;
        return bins;
    }
    bins.counts.assign(binCount, 0);
    for (double v : values) {
        if (std::isnan(v))
            continue;
        // With 100 bins up to 50 the width is 0.5: 12.3 lands in bin 24, and 50 gives position
        // 100, held to 99. Comparing as doubles keeps huge values out of the int conversion.
        const double position = std::floor(v / bins.width);
        const int index = position <= 0              ? 0
                          : position >= binCount - 1 ? binCount - 1
                                                     : static_cast<int>(position);
        ++bins.counts[index];
    }
    bins.largest = *std::max_element(bins.counts.begin(), bins.counts.end());
    return bins;
}
