/*
 * Checks which points MarkTimeErrors filters out by their times, first on a table of hand-made
 * sequences and then on random ones. Seconds go in through a helper that turns them into track
 * points, with 0 for a missing time, and the marks are read back from the points after the call.
 * The rule under test is that the points left valid form a longest run of times that never goes
 * back, equal neighbours included. The random test gets that length from a brute-force search and
 * compares lengths, not the points chosen.
 */
#include <string>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/model/TimeChecker.h"

namespace {

// Points at the given seconds (0: no time), each valid unless a reason is given for it.
TrackData Points(const std::vector<double>& seconds, const std::vector<int>& reasons = {})
{
    TrackData data;
    for (size_t i = 0; i < seconds.size(); ++i) {
        data.points.push_back(TrackMaker::Point(0, 0, seconds[i]));
        // The reasons list may be shorter than the seconds or empty; points beyond its end stay as
        // they were made.
        if (i < reasons.size() && reasons[i] != 0)
            data.points.back().SetFilterReason(reasons[i]);
    }
    return data;
}

// 0 for a valid point, else its reason.
std::vector<int> Marks(const TrackData& data)
{
    std::vector<int> marks;
    for (const TrackPoint& point : data.points)
        marks.push_back(point.IsValid() ? 0 : point.GetFilterReason());
    return marks;
}

// Cuts off fractions, which loses nothing here since the random test uses whole seconds.
std::string Text(const std::vector<double>& values)
{
    std::string text;
    for (double value : values)
        text += std::to_string(static_cast<int>(value)) + " ";
    return text;
}

constexpr int W = FilterReason::WRONG_TIME;
constexpr int N = FilterReason::NO_TIME;

}  // namespace

TEST(TimeChecker, MarksByTable)
{
    struct Row
    {
        const char* what;
        std::vector<double> seconds;
        std::vector<int> before;
        std::vector<int> after;
    };
    // Columns are the seconds, the marks before and the marks after. When the points still valid
    // are in order, old marks stay: 1, 9, 3, 4 with 9 marked is left alone. When they are not, the
    // choice is made anew and may lift a mark: in 5, 1, 2, 3 with 2 marked, 5 is marked instead
    // and 2 becomes valid. Where runs tie, the rows fix which one wins: 3, 2 keeps the 3, and 10,
    // 1, 11, 2, 12 keeps 1, 2, 12.
    const Row rows[] = {
        {"increasing", {1, 2, 3, 4}, {}, {0, 0, 0, 0}},
        {"increasing, stale marks stay", {1, 9, 3, 4}, {0, W, 0, 0}, {0, W, 0, 0}},
        {"increasing, a stale no-time mark stays", {1, 2, 3}, {0, N, 0}, {0, N, 0}},
        {"an equal pair stays", {1, 2, 2, 3}, {}, {0, 0, 0, 0}},
        {"whole seconds of a coarse logger", {1, 1, 1, 2, 3, 3, 4}, {}, {0, 0, 0, 0, 0, 0, 0}},
        {"one point too late among equal seconds", {1, 2, 5, 2, 2, 3}, {}, {0, 0, W, 0, 0, 0}},
        {"an equal pair after a gap", {1, 2, 0, 2, 3}, {}, {0, 0, N, 0, 0}},
        {"no time first", {0, 2, 3}, {}, {N, 0, 0}},
        {"no time between", {1, 2, 0, 4, 5}, {}, {0, 0, N, 0, 0}},
        {"no time last", {1, 2, 3, 0}, {}, {0, 0, 0, N}},
        {"no time at all", {0, 0}, {}, {N, N}},
        {"one untimed point", {0}, {}, {N}},
        {"one point", {7}, {}, {0}},
        {"one point too late", {1, 2, 100, 3, 4}, {}, {0, 0, W, 0, 0}},
        {"one point too early", {1, 2, 3, 4, 5, 2.5}, {}, {0, 0, 0, 0, 0, W}},
        {"a late start", {5, 1, 2, 3}, {}, {W, 0, 0, 0}},
        {"a late start lifts an earlier mark", {5, 1, 2, 3}, {0, 0, W, 0}, {W, 0, 0, 0}},
        {"two out of order", {3, 2}, {}, {0, W}},
        {"a walk that would leave 10 before 2", {10, 1, 11, 2, 12}, {}, {W, 0, W, 0, 0}},
    };
    for (const Row& row : rows) {
        TrackData data = Points(row.seconds, row.before);
        TimeChecker(data).MarkTimeErrors();
        EXPECT_EQ(Marks(data), row.after) << row.what;
    }
    // A track without points has to pass through unharmed.
    TrackData none;
    TimeChecker(none).MarkTimeErrors();
    EXPECT_TRUE(none.points.empty());
}

namespace {

// The length of a longest run of timed values that never goes back, by trying every subset.
int LongestByBruteForce(const std::vector<double>& seconds)
{
    const int n = static_cast<int>(seconds.size());
    int best = 0;
    // Each bit of subset chooses one value, so n has to stay below the bits of an unsigned; 11
    // values make 2048 subsets. For 3, 2 the single values give 1 and the pair fails, so the
    // result is 1; no values give 0.
    for (unsigned subset = 0; subset < (1u << n); ++subset) {
        double last = -1;
        int length = 0;
        bool increasing = true;
        for (int i = 0; i < n && increasing; ++i) {
            if (!(subset & (1u << i)))
                continue;
            // A chosen 0 spoils the subset because it has no time; >= lets equal seconds follow
            // each other.
            increasing = seconds[i] != 0 && seconds[i] >= last;
            last = seconds[i];
            ++length;
        }
        if (increasing)
            best = std::max(best, length);
    }
    return best;
}

}  // namespace

TEST(TimeChecker, LeavesTheLongestRunInOrderValid)
{
    // A fixed seed repeats the same sequences on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(9103);
    // The upper limit keeps the brute-force search affordable, as its work doubles with each
    // further value.
    std::uniform_int_distribution<int> length(0, 11);
    std::uniform_int_distribution<int> value(0, 12);
    std::bernoulli_distribution mostlyIncreasing(0.5);
    for (int round = 0; round < 3000; ++round) {
        std::vector<double> seconds(length(random));
        // About half the values follow their position, which gives long rising runs; the rest are
        // random from 0 to 12 and bring in gaps, repeats and steps back.
        for (size_t i = 0; i < seconds.size(); ++i)
            seconds[i] = mostlyIncreasing(random) ? static_cast<double>(i + 1) : value(random);
        TrackData data = Points(seconds);
        TimeChecker(data).MarkTimeErrors();
        double last = -1;
        int valid = 0;
        for (const TrackPoint& point : data.points) {
            if (!point.IsValid())
                continue;
            const double time = point.time.GetAbsSeconds();
            ASSERT_FALSE(point.time.IsNull()) << Text(seconds);
            ASSERT_GE(time, last) << Text(seconds);
            last = time;
            ++valid;
        }
        // Only the number of valid points is compared, since several runs can be equally long.
        ASSERT_EQ(valid, LongestByBruteForce(seconds)) << Text(seconds);
    }
}
