/*
 * Drives a schedule of repeating watches with times passed in as plain seconds, so no test sleeps
 * or reads a clock. Add returns an id, FireDue calls the slots that are due at the given time, and
 * TimeToNext says how long a waiting thread may sleep. Fired records the ids in the order of the
 * calls.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/WatchSchedule.h"

namespace {

struct Fired
{
    std::vector<int> ids;
    // The slot captures this, so a Fired must outlive the schedule; the tests declare it first and
    // it is destroyed last.
    WatchSchedule::Signal::slot_type Slot()
    {
        return [this](int id) { ids.push_back(id); };
    }
};

}  // namespace

TEST(WatchSchedule, IdsFollowTheLargestOne)
{
    Fired fired;
    WatchSchedule schedule;
    // A new id is the largest present id plus one. Removing 2 from {1, 2} gives 2 again, but
    // removing 1 leaves the 2 in place and gives 3.
    EXPECT_EQ(schedule.Add(0, 1, fired.Slot()), 1);
    EXPECT_EQ(schedule.Add(0, 1, fired.Slot()), 2);
    schedule.Remove(2);
    EXPECT_EQ(schedule.Add(0, 1, fired.Slot()), 2);
    schedule.Remove(1);
    EXPECT_EQ(schedule.Add(0, 1, fired.Slot()), 3);
    EXPECT_FALSE(schedule.Has(1));
    EXPECT_TRUE(schedule.Has(3));
    schedule.Remove(42);  // unknown: ignored
}

TEST(WatchSchedule, FiresEachIntervalFromTheMomentOfFiring)
{
    Fired fired;
    WatchSchedule schedule;
    EXPECT_LT(schedule.TimeToNext(100), 0);  // no watch: wait without limit
    schedule.Add(100, 5, fired.Slot());
    EXPECT_DOUBLE_EQ(schedule.TimeToNext(100), 5);
    // Added at 100 with interval 5, the watch is due at 105: 104.9 is too early, and exactly 105
    // fires.
    schedule.FireDue(104.9);
    EXPECT_TRUE(fired.ids.empty());
    schedule.FireDue(105);
    EXPECT_EQ(fired.ids, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(schedule.TimeToNext(105), 5);
    schedule.FireDue(130);  // late: one firing, no catching up
    EXPECT_EQ(fired.ids.size(), 2u);
    // The late firing at 130 sets the next one to 135, so 4 s remain at 131. At 140 the answer is
    // 0 and not -5, because a negative result means that there is no watch.
    EXPECT_DOUBLE_EQ(schedule.TimeToNext(131), 4);
    EXPECT_DOUBLE_EQ(schedule.TimeToNext(140), 0);
}

// A remaining 0.4 s must stay 0.4 s: the waiting thread rounds it up, never down to zero.
TEST(WatchSchedule, FractionsOfASecondAreKept)
{
    Fired fired;
    WatchSchedule schedule;
    schedule.Add(10, 1, fired.Slot());
    EXPECT_NEAR(schedule.TimeToNext(10.6), 0.4, 1e-12);
}

TEST(WatchSchedule, DueWatchesFireInIdOrder)
{
    Fired fired;
    WatchSchedule schedule;
    schedule.Add(0, 3, fired.Slot());
    schedule.Add(0, 1, fired.Slot());
    schedule.Add(0, 2, fired.Slot());
    // At 2 the watches 2 and 3 are due, and their next times become 3 and 4. At 3 the watches 1
    // and 2 are due, and 1 goes first by its id.
    schedule.FireDue(2);
    EXPECT_EQ(fired.ids, (std::vector<int>{2, 3}));
    schedule.FireDue(3);
    EXPECT_EQ(fired.ids, (std::vector<int>{2, 3, 1, 2}));
}

TEST(WatchSchedule, RemovedWatchNeverFires)
{
    Fired fired;
    WatchSchedule schedule;
    int id = schedule.Add(0, 5, fired.Slot());
    schedule.Remove(id);
    schedule.FireDue(100);
    EXPECT_TRUE(fired.ids.empty());
}

TEST(WatchSchedule, ZeroIntervalCannotSpin)
{
    Fired fired;
    WatchSchedule schedule;
    schedule.Add(0, 0, fired.Slot());
    schedule.FireDue(1);
    // A wait of 0 here would make the waiting thread loop without a pause.
    EXPECT_NEAR(schedule.TimeToNext(1), WatchSchedule::MIN_INTERVAL, 1e-12);
}
