/*
 * Checks a store of tracks together with its background loads and saves, and the notifications by
 * which objects hear of track changes. Loading and saving return a task id; the tests connect a
 * log to the finished event before starting the task, wait for it, and then look up the outcome by
 * that id. The two loading tests work on the shared instance, so they clear or measure its state
 * first. The tests of adding, selecting and saving build a set of their own and can expect
 * absolute numbers.
 */
#include <gtest/gtest.h>

#include "FakeTrackIO.h"
#include "PimTestFiles.h"
#include "TestTrackSet.h"
#include "core/String.h"
#include "gpsdata/TrackSet.h"
#include "gpsdata/TrkNotificator.h"

namespace {

// Every notification heard, with the GUIDs it carried.
class Listener : public TrkNotificator
{
public:
    // Building a listener is enough to make it hear notifications; copying or assigning one is
    // not, as the last test shows.
    Listener() = default;
    // Copies the notificator part only: what a copy heard starts empty.
    Listener(const Listener& other) : TrkNotificator(other) {}
    // Written by hand because a std::mutex cannot be assigned, which would delete the default
    // operator. The log of the target stays as it was.
    Listener& operator=(const Listener& other)
    {
        TrkNotificator::operator=(other);
        return *this;
    }
    // Stops the notifications while m_mutex and m_heard still exist. The base destructor runs
    // after they are gone, so stopping there would let a late call from another thread reach dead
    // members.
    ~Listener() override { StopNotifications(); }

    // Takes the lock since a notification may come from another thread than the one that calls
    // Heard().
    void OnTrkNotify(const TrkNotify& notify) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.push_back(notify);
    }
    // Returns a copy made under the lock, so the caller can go through it while more notifications
    // arrive.
    std::vector<TrkNotify> Heard() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_heard;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<TrkNotify> m_heard;
};

// Every call builds a new track with a GUID of its own. Its single point is valid, so the point
// totals below can be added up by hand.
Pim::Track OnePointTrack()
{
    Pim::Track track;
    track.AddPoint(GpsPoint(11.5, 48.1, 520, Time(2024, 5, 1, 6, 0, 0, 0), 1));
    return track;
}

TEST(TrackSet, AFileOfThreeTracksSelectsTheFirstAndShowsAll)
{
    TrackSet& set = TrackSet::GetInstance();
    // Another test in the same process may have left a selection in the shared instance, and the
    // check below expects exactly one GUID.
    set.DeselectAll();
    Listener listener;
    FinishedLog finished(1);
    // The shared set outlives this test, so the connection has to end with it. Being declared
    // after the log, it is also destroyed first, and the callback cannot reach a dead log.
    const auto connection = boost::signals2::scoped_connection(
        set.GetOpenFinishedEvent().connect([&finished](int id) { finished(id); }));
    const int task =
        set.AddTrackFromFile(String::Utf8ToWide(DATA + "three-tracks.gpx"), TrackFormat());
    ASSERT_GE(task, 0);
    ASSERT_TRUE(finished.Wait());
    std::vector<int> guids;
    set.GetTrackGuidsByLoaderTask(task, guids);
    // Has to stop the test on failure, as the lines below index into the list.
    ASSERT_EQ(guids.size(), 3u);
    EXPECT_EQ(set.GetSelection(), std::set<int>{guids[0]});
    EXPECT_EQ(set.GetFirstSelectedNum(), guids[0]);
    const std::set<int> unsaved = set.GetUnsavedTrackGuids();
    for (int guid : guids) {
        EXPECT_TRUE(set.IsVisible(guid));
        ASSERT_NE(set.GetTrack(guid), nullptr);
        EXPECT_TRUE(set.GetTrack(guid)->IsSaved());
        EXPECT_EQ(unsaved.count(guid), 0u);
    }
    EXPECT_EQ(set.GetTrack(guids[1])->GetTrackAttributes().name, L"Second");
    const std::vector<TrkNotify> heard = listener.Heard();
    // One notification covers the whole file, not one for each of its tracks.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, TrkNotify::TRACKS_ADDED);
    EXPECT_EQ(heard[0].guids, guids) << "in file order";
    EXPECT_EQ(heard[0].sender, &set);
}

TEST(TrackSet, LoadsThatFailStoreNothingAndRaiseNothing)
{
    TrackSet& set = TrackSet::GetInstance();
    Listener listener;
    // The shared instance may hold tracks of other tests, so the total is compared with this value
    // and not with zero.
    const int total = set.GetTotal();
    // Counts to two: a load that fails must raise the finished event as well, or the wait below
    // would not succeed.
    FinishedLog finished(2);
    const auto connection = boost::signals2::scoped_connection(
        set.GetOpenFinishedEvent().connect([&finished](int id) { finished(id); }));
    const int empty = set.AddTrackFromFile(String::Utf8ToWide(DATA + "no-document.kml"),
                                           TrackFormats::GoogleEarth());
    const int missing = set.AddTrackFromFile(L"/no/such/file.gpx", TrackFormats::GpxXml());
    ASSERT_TRUE(finished.Wait());
    TrackConvTask task;
    ASSERT_TRUE(set.GetOpeningStatus(empty, task));
    // A file that can be read but holds no track is told apart from one that cannot be opened.
    EXPECT_EQ(task.status, TrackConvTask::NOTHING_FOUND);
    ASSERT_TRUE(set.GetOpeningStatus(missing, task));
    EXPECT_EQ(task.status, TrackConvTask::CANNOT_OPEN);
    EXPECT_EQ(set.GetTotal(), total);
    EXPECT_TRUE(listener.Heard().empty());
}

TEST(TrackSet, AddTrackReplacesAndAnnouncesAnUnsavedCopy)
{
    TestTrackSet set(nullptr, nullptr);
    Pim::Track track = OnePointTrack();
    set.AddTrack(track, true);
    EXPECT_EQ(set.GetTotal(), 1);
    EXPECT_FALSE(set.GetTrack(track.GetGuid())->IsSaved());
    Pim::Track* stored = set.GetTrack(track.GetGuid());
    track.AddPoint(GpsPoint(11.6, 48.2, 521, Time(2024, 5, 1, 6, 0, 1, 0), 1));
    // The GUID is already stored, so this replaces the content and the total stays 1. The false
    // does not hide a track that is already shown; it only keeps a new one hidden, as with the
    // other track below.
    set.AddTrack(track, false);
    EXPECT_EQ(set.GetTotal(), 1);
    EXPECT_EQ(set.GetTrack(track.GetGuid()), stored) << "the pointer stays valid";
    EXPECT_EQ(stored->GetPoints().size(), 2u);
    EXPECT_TRUE(set.IsVisible(track.GetGuid()));
    Pim::Track other = OnePointTrack();
    set.AddTrack(other, false);
    EXPECT_FALSE(set.IsVisible(other.GetGuid()));
    EXPECT_EQ(set.GetTrackGuids(), (std::vector<int>{track.GetGuid(), other.GetGuid()}));
    // Two points of the first track and one of the other make 3; only the first track is visible,
    // which leaves 2.
    EXPECT_EQ(set.GetTotalPtNum(), 3u);
    EXPECT_EQ(set.GetNumVisiblePt(), 2u);
    set.SetVisible(999999, true);  // a GUID without a track counts nothing
    EXPECT_EQ(set.GetNumVisiblePt(), 2u);
    EXPECT_EQ(set.GetUnsavedTrackGuids(), (std::set<int>{track.GetGuid(), other.GetGuid()}));
}

TEST(TrackSet, SelectionAndVisibility)
{
    TestTrackSet set(nullptr, nullptr);
    EXPECT_EQ(set.GetFirstSelectedNum(), -1);
    // Neither GUID belongs to a stored track, and the selection takes them all the same. The first
    // selected is the smallest, 3, not the one given first.
    set.SetSelection({7, 3});
    EXPECT_EQ(set.GetFirstSelectedNum(), 3);
    // If GetSelection() hands out a reference, this passes the set its own member, which must not
    // be emptied before it is read.
    set.SetSelection(set.GetSelection());
    EXPECT_EQ(set.GetSelection(), (std::set<int>{3, 7}));
    set.SetSelected(3, false);
    set.SetSelected(5, true);
    EXPECT_EQ(set.GetSelection(), (std::set<int>{5, 7}));
    Pim::Track track = OnePointTrack();
    set.AddTrack(track, false);
    // Adds the stored track to the selection and keeps 5 and 7, which have no track.
    set.SelectAll();
    EXPECT_EQ(set.GetSelection(), (std::set<int>{5, 7, track.GetGuid()}));
    set.DeselectAll();
    EXPECT_EQ(set.GetFirstSelectedNum(), -1);
    set.SetVisible(4, true);
    set.SetVisible(4, false);
    EXPECT_TRUE(set.GetVisible().empty());
}

TEST(TrackSet, AQuickSaveAlwaysEndsSaved)
{
    FakeWriter instant;
    TestTrackSet set(nullptr, &instant);
    const Pim::Track track = OnePointTrack();
    // A quick save may finish before SaveTrack() has returned. Many rounds give that order of
    // events a chance to occur.
    for (int i = 0; i < 1000; ++i) {
        // Makes the stored copy unsaved again, so that the empty list below is the work of this
        // round's save.
        set.AddTrack(track, true);
        FinishedLog finished(1);
        const auto connection = boost::signals2::scoped_connection(
            set.GetSaveFinishedEvent().connect([&finished](int id) { finished(id); }));
        const int task = set.SaveTrack(track, L"quick.out", FakeWriter::Format());
        ASSERT_GE(task, 0);
        ASSERT_TRUE(finished.Wait());
        ASSERT_TRUE(set.GetUnsavedTrackGuids().empty()) << "save " << i;
        int guid = 0;
        ASSERT_TRUE(set.GetTrackGuidBySaverTask(task, guid));
        EXPECT_EQ(guid, track.GetGuid());
    }
    EXPECT_FALSE(set.HasIncompletedActions());
}

TEST(TrackSet, ATrackReplacedAfterItsSaveWasQueuedStaysUnsaved)
{
    Latch entered;
    Latch go;
    // Reports that the write has begun and then holds it until the test lets go, which fixes the
    // order of save and edit without any sleeping.
    FakeWriter slow([&](FakeWriter&, const std::wstring&, const Pim::Track&) {
        entered.CountDown();
        go.Wait();
        return TrackConvTask::DONE;
    });
    TestTrackSet set(nullptr, &slow);
    FinishedLog finished(1);
    set.GetSaveFinishedEvent().connect([&finished](int id) { finished(id); });
    Pim::Track track = OnePointTrack();
    set.AddTrack(track, true);
    set.SaveTrack(track, L"slow.out", FakeWriter::Format());
    // Past this line the writer surely has its copy, so the edit below falls into the middle of
    // the save.
    ASSERT_TRUE(entered.Wait());
    EXPECT_TRUE(set.HasIncompletedActions());
    track.AddPoint(GpsPoint(11.6, 48.2, 521, Time(2024, 5, 1, 6, 0, 1, 0), 1));
    set.AddTrack(track, true);  // edited while the old copy is being written
    go.CountDown();
    ASSERT_TRUE(finished.Wait());
    // The file got one point while the set now holds two. Marking the track saved would hide that
    // the second point is in no file.
    EXPECT_EQ(set.GetUnsavedTrackGuids(), std::set<int>{track.GetGuid()});
    TrackConvTask task;
    // No task has this id, so both lookups return false.
    EXPECT_FALSE(set.GetSavingStatus(-5, task));
    int guid = 0;
    EXPECT_FALSE(set.GetTrackGuidBySaverTask(-5, guid));
}

TEST(TrackSet, ANotificatorDoesNotHearItself)
{
    Listener a;
    Listener b;
    // No sender is passed: Notify() fills in the calling object, as b's log shows, and leaves that
    // object out.
    a.Notify(TrkNotify::EventID(17), {1, 2});
    ASSERT_TRUE(a.Heard().empty());
    ASSERT_EQ(b.Heard().size(), 1u);
    EXPECT_EQ(b.Heard()[0].event, 17);
    EXPECT_EQ(b.Heard()[0].sender, &a);
    EXPECT_EQ(b.Heard()[0].guids, (std::vector<int>{1, 2}));
    // With a null sender nobody is left out, so b hears its own call: a goes from 0 to 1 and b
    // from 1 to 2.
    b.Notify(TrkNotify(TrkNotify::TRACKS_ADDED, nullptr, {3}));  // fired as given
    EXPECT_EQ(a.Heard().size(), 1u);
    EXPECT_EQ(b.Heard().size(), 2u);
    Listener copy(a);  // a copy is not connected
    // Assigning from a connected listener does not connect the target either. Of the last call
    // only a hears, which brings it to 2.
    copy = b;
    b.Notify(TrkNotify::EventID(18), {});
    EXPECT_TRUE(copy.Heard().empty());
    EXPECT_EQ(a.Heard().size(), 2u);
}

}  // namespace
