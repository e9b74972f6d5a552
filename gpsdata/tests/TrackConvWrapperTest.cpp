/*
 * Checks how a group of load or save tasks sums up their states and when it announces that it has
 * ended. A table-driven group covers the summary alone; the others run real queues over fake
 * readers and writers, whose work happens on a worker thread. Latches hold that thread at chosen
 * points, so each test fixes the order of events instead of hoping for it. Event handlers are
 * connected before the work that fires them is started.
 */
#include <map>

#include <gtest/gtest.h>
#include <boost/signals2.hpp>

#include "FakeTrackIO.h"
#include "TestTrackSet.h"
#include "gpsdata/TrackConvWrapper.h"

namespace {

// A group whose tasks' final states a test sets.
class TableWrapper : public TrackConvWrapper
{
public:
    // A task id missing here has no final state yet, and GetStatus then returns false and leaves
    // the task alone.
    std::map<int, TrackConvTask::Status> states;

    bool GetStatus(int id, TrackConvTask& task) const override
    {
        const auto found = states.find(id);
        if (found == states.end())
            return false;
        task = TrackConvTask(id);
        task.status = found->second;
        return true;
    }
    TrackConvTask::Type GetType() const override { return TrackConvTask::LOAD; }
};

TEST(TrackConvWrapper, StatusTable)
{
    // Casting plain numbers keeps the rows short. A group succeeds only when each task has state
    // 0; state 3 ends a task without success but is no error, while 2, 5 and 6 are errors. An
    // empty group counts as finished and succeeded.
    const auto S = [](int status) { return static_cast<TrackConvTask::Status>(status); };
    const struct
    {
        std::map<int, TrackConvTask::Status> states;
        bool finished, succeeded, errors;
    } rows[] = {
        {{}, true, true, false},
        {{{1, S(0)}, {2, S(3)}}, true, false, false},
        {{{1, S(0)}, {2, S(2)}}, true, false, true},
        {{{1, S(0)}, {2, S(0)}}, true, true, false},
        {{{1, S(-1)}, {2, S(0)}}, false, false, false},
        {{{1, S(5)}, {2, S(0)}}, true, false, true},
        {{{2, S(6)}}, false, false, true},  // task 1 has no final state yet
    };
    for (const auto& row : rows) {
        TableWrapper group;
        group.states = row.states;
        // Both tasks are added even when the row has a state for one only. In the last row task 2
        // has already failed, so the group reports errors before it is finished.
        if (!row.states.empty())
            group.AddTasks({1, 2});
        EXPECT_EQ(group.IsConversionFinished(), row.finished);
        EXPECT_EQ(group.HasConversionSucceeded(), row.succeeded);
        EXPECT_EQ(group.HasErrors(), row.errors);
    }
}

TEST(TrackConvWrapper, TasksAndMerging)
{
    TableWrapper group;
    EXPECT_TRUE(group.IsEmpty());
    group.AddTask(4);
    group.AddTasks({5, 4});
    // Ids keep the order they were added in, and one added twice stays twice.
    EXPECT_EQ(group.GetTaskIds(), (std::vector<int>{4, 5, 4}));
    EXPECT_TRUE(group.Contains(5));
    EXPECT_FALSE(group.Contains(6));
    TableWrapper other;
    other.AddTask(6);
    group.MergeWith(other);
    group.MergeWith(TableWrapper());
    EXPECT_EQ(group.GetTaskIds(), (std::vector<int>{4, 5, 4, 6}));
    group.Clear();
    EXPECT_TRUE(group.IsEmpty());
}

// Loads whose reader waits until the test lets it go.
struct GatedLoads
{
    // The order of the members matters: they are destroyed in reverse, so the set goes before the
    // reader it points to and the latch that reader waits on. The reader's function holds this
    // object's address, so the object must not be moved.
    Latch go;
    FakeReader reader{[this](FakeReader&, const std::wstring&, std::vector<Pim::Track>& tracks) {
        go.Wait();
        tracks.emplace_back();
        return TrackConvTask::DONE;
    }};
    TestTrackSet set{&reader, nullptr};
};

TEST(TrackLoadWrapper, FiresOnceWhenTheLastOfItsTasksEnds)
{
    GatedLoads loads;
    TrackLoadWrapper group(loads.set);
    std::vector<bool> finishedWhenFired;
    group.GetFinishedEvent().connect([&group, &finishedWhenFired] {
        finishedWhenFired.push_back(group.IsConversionFinished());
    });
    FinishedLog all(3);
    loads.set.GetOpenFinishedEvent().connect([&all](int id) { all(id); });
    // The latch is still closed, so no load can end before the group has both its tasks. Otherwise
    // the group might be finished after the first one and fire twice.
    ASSERT_TRUE(group.Open(L"a.fake", FakeReader::Format()));
    const int foreign = loads.set.AddTrackFromFile(L"b.fake", FakeReader::Format());
    ASSERT_TRUE(group.Open(L"c.fake", FakeReader::Format()));
    EXPECT_FALSE(group.Contains(foreign));
    loads.go.CountDown();
    ASSERT_TRUE(all.Wait());
    // One entry means it fired once; its value shows that the group already called itself finished
    // at that moment.
    EXPECT_EQ(finishedWhenFired, std::vector<bool>{true});
    EXPECT_TRUE(group.HasConversionSucceeded());
    std::vector<int> guids;
    group.GetOpenedTrackGuids(guids);
    // Each load yields one track, so two belong to the group and that of b.fake is left out.
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_EQ(group.GetType(), TrackConvTask::LOAD);
}

TEST(TrackLoadWrapper, ATaskThatEndedBeforeItWasAddedStillFires)
{
    GatedLoads loads;
    loads.go.CountDown();
    FinishedLog finished(1);
    loads.set.GetOpenFinishedEvent().connect([&finished](int id) { finished(id); });
    const int id = loads.set.AddTrackFromFile(L"a.fake", FakeReader::Format());
    ASSERT_TRUE(finished.Wait());
    TrackLoadWrapper group(loads.set);
    int fired = 0;
    group.GetFinishedEvent().connect([&fired] { ++fired; });
    group.AddTask(id);
    // Adding the ended task fires within the call itself, so a plain counter is enough and nothing
    // has to be waited for.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(group.IsConversionFinished());
}

TEST(TrackLoadWrapper, AGroupCancelledFromTheMonitorEnds)
{
    Latch go;
    FakeReader reader([&go](FakeReader& r, const std::wstring& path, std::vector<Pim::Track>&) {
        go.Wait();
        return r.Report(path, 10) ? TrackConvTask::DONE : TrackConvTask::CANCELLED;
    });
    TestTrackSet set(&reader, nullptr);
    // The monitor cancels at the first load's first report; the other two are queued then.
    set.GetOpenProgressEvent().connect([](const std::wstring&, double) { return -1; });
    TrackLoadWrapper group(set);
    Latch fired;
    group.GetFinishedEvent().connect([&fired] { fired.CountDown(); });
    for (const wchar_t* path : {L"a.fake", L"b.fake", L"c.fake"})
        ASSERT_TRUE(group.Open(path, FakeReader::Format()));
    // Only now may the first load report, with the other two already waiting in the queue. They
    // end without having run, and the group has to count them too or it would never fire.
    go.CountDown();
    ASSERT_TRUE(fired.Wait());
    EXPECT_TRUE(group.IsConversionFinished());
    EXPECT_FALSE(group.HasConversionSucceeded());
    // Cancelled tasks are neither a success nor an error.
    EXPECT_FALSE(group.HasErrors());
}

TEST(TrackSaveWrapper, SavesThroughTheTrackSet)
{
    FakeWriter writer;
    TestTrackSet set(nullptr, &writer);
    TrackSaveWrapper group(set);
    Latch fired;
    group.GetFinishedEvent().connect([&fired] { fired.CountDown(); });
    Pim::Track track;
    set.AddTrack(track, true);
    ASSERT_TRUE(group.Save(track, L"a.out", FakeWriter::Format()));
    ASSERT_TRUE(fired.Wait());
    EXPECT_TRUE(group.HasConversionSucceeded());
    EXPECT_EQ(group.GetType(), TrackConvTask::SAVE);
    EXPECT_TRUE(set.GetUnsavedTrackGuids().empty());
}

TEST(TrackSaveWrapper, EndsOnlyOnceTheSetHasMarkedTheTrackSaved)
{
    FakeWriter writer;
    TestTrackSet set(nullptr, &writer);
    // Holds the worker between the queue ending the task and the set hearing of it.
    Latch reached;
    Latch release;
    // at_front runs this handler ahead of those connected earlier. Connected at the back, it would
    // run after the set had marked the track, and the checks below would prove nothing.
    set.GetSaveFinishedEvent().connect(
        [&](int) {
            reached.CountDown();
            release.Wait();
        },
        boost::signals2::at_front);
    TrackSaveWrapper group(set);
    Latch fired;
    group.GetFinishedEvent().connect([&fired] { fired.CountDown(); });
    Pim::Track track;
    set.AddTrack(track, true);
    ASSERT_TRUE(group.Save(track, L"a.out", FakeWriter::Format()));
    ASSERT_TRUE(reached.Wait());
    // The queue has ended the task by now, yet the group must not say so while the set still lists
    // the track as unsaved.
    EXPECT_FALSE(group.IsConversionFinished());
    EXPECT_FALSE(fired.IsOpen());
    release.CountDown();
    ASSERT_TRUE(fired.Wait());
    // Needs no further wait: whoever acts on the group's event has to find the track marked as
    // saved.
    EXPECT_TRUE(set.GetUnsavedTrackGuids().empty());
}

}  // namespace
