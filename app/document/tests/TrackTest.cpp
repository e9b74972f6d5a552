/*
 * Edits tracks and checks that their filter lists and calculated values match those of a
 * reference: a track built afresh over the same points, or one brought up to date by Update(true).
 * SetPoint, InsertPoint and DeletePoint may leave part of the calculation to later frame ticks, so
 * values that depend on the whole track are compared after FireFrameTick. Larger changes go in two
 * steps: a Prepare call computes the result without touching the track, and TakePrepared or
 * TakeMarks then puts it in. Code that writes straight into GetTrackData must call Update itself.
 */
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/model/CalculatedData.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/model/Track.h"
#include "app/document/tests/TrackStates.h"

namespace {

using TrackMaker::Point;

// Indexes of the points the track holds as filtered. A caller that takes front() needs a track
// with at least one such point.
std::vector<int> Filtered(const TrackI& track)
{
    std::vector<int> list;
    track.GetNav().GetFilteredList(list);
    return list;
}

std::vector<TrackPoint> ThreePoints()
{
    return {Point(1, 0, 10), Point(1.001, 0, 20), Point(1.002, 0, 30)};
}

}  // namespace

TEST(Track, IndexesOutsideThePointsAreRefusedOrIgnored)
{
    Track track(TrackMaker::Data(ThreePoints()), 7, 1);
    const int count = track.GetPointCount();
    ASSERT_EQ(count, 3);
    struct Row
    {
        int index;
        bool holds;
    };
    // The indexes on both sides of each end: -1 and 3 are outside, 0 and 2 are the first and last
    // that hold.
    for (const Row& row : {Row{-1, false}, Row{0, true}, Row{count - 1, true}, Row{count, false}}) {
        SCOPED_TRACE(row.index);
        TrackPoint point;
        TrackPointEx pointEx;
        // None of the points has -5 as a coordinate, so a changed x shows that GetPosition wrote
        // its result, and an unchanged one that a refused call left the arguments alone.
        double x = -5, y = -5, z = -5;
        EXPECT_EQ(track.GetPoint(row.index, point), row.holds);
        EXPECT_EQ(track.GetPointEx(row.index, pointEx), row.holds);
        EXPECT_EQ(track.GetPosition(row.index, x, y, z), row.holds);
        EXPECT_EQ(x != -5, row.holds);
        if (row.holds)
            continue;
        // A copy to compare with after the writes at a refused index, which must change neither
        // the number of points nor their positions.
        const std::vector<TrackPoint> before = track.GetTrackData().points;
        track.DeletePoint(row.index);
        track.SetPoint(row.index, Point(9, 9, 99));
        // A scratch status: written, it changes no point and the next one is fresh.
        TrackPointStatus* status = track.GetPointStatus(row.index);
        ASSERT_NE(status, nullptr);
        status->SetFilterReason(12);
        EXPECT_TRUE(track.GetPointStatus(row.index)->IsValid());
        ASSERT_EQ(track.GetTrackData().points.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(track.GetTrackData().points[i].position.x, before[i].position.x);
        EXPECT_EQ(track.GetNav().GetValidCount(), 3);
    }
    // An insertion takes indexes from 0 to the count itself, one more than the other calls; -1 and
    // count + 1 are ignored.
    track.InsertPoint(-1, Point(9, 9, 99));
    track.InsertPoint(count + 1, Point(9, 9, 99));
    EXPECT_EQ(track.GetPointCount(), count);
    track.InsertPoint(count, Point(1.003, 0, 40));  // appends
    EXPECT_EQ(track.GetPointCount(), count + 1);
    // The new last point is 0.001° and 10 s after the one before it: 111.11 m / 10 s * 3.6 = 40
    // km/h.
    EXPECT_NEAR(track.GetCalcData().GetParams(count).speed, 40, 1e-3);
    // For an index that holds, the pointer leads to the point's own status, so writing through it
    // does reach the data.
    track.GetPointStatus(0)->SetFilterReason(12);
    EXPECT_FALSE(track.GetTrackData().points[0].IsValid());
}

TEST(Track, ConstructorsAndTreePlace)
{
    Track empty;
    EXPECT_EQ(empty.GetId(), -1);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.GetCalcData().GetLength(), 0);
    Track track(TrackMaker::Data(ThreePoints()), 7, 1);
    EXPECT_EQ(track.GetId(), 7);
    EXPECT_EQ(track.GetRootId(), 1);
    EXPECT_EQ(track.GetStartIndex(), 0);
    track.SetStartIndex(12);
    EXPECT_EQ(track.GetStartIndex(), 12);
    // A single track is its own leaf, so it answers with its own id 7, while GetLocalIndex gives
    // -1 even for that id.
    EXPECT_EQ(track.GetLeafId(1), 7);
    EXPECT_EQ(track.GetLocalIndex(1, 7), -1);
    // The addresses are compared: the interface call hands out the same data object, not a copy.
    EXPECT_EQ(&track.GetTrackDataI(), &track.GetTrackData());
}

namespace {

// Every calculated value of a and b; the distance from start, the length, the boxes and the
// extremes only when whole is set.
void ExpectSameCalculation(const Track& a, const Track& b, bool whole)
{
    // The loop indexes both tracks, so the counts must agree. A failed ASSERT leaves this helper
    // but not the test that called it.
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (int i = 0; i < a.GetPointCount(); ++i) {
        const CalcTrackParams x = a.GetCalcData().GetParams(i);
        const CalcTrackParams y = b.GetCalcData().GetParams(i);
        // Floating-point results are compared within 4 units in the last place, since a sum may
        // round differently when built in another order. The box corners below are compared
        // exactly.
        EXPECT_DOUBLE_EQ(x.legLength, y.legLength) << i;
        EXPECT_DOUBLE_EQ(x.legLengthSpace, y.legLengthSpace) << i;
        EXPECT_FLOAT_EQ(x.speed, y.speed) << i;
        EXPECT_FLOAT_EQ(x.acceleration, y.acceleration) << i;
        EXPECT_FLOAT_EQ(x.accelerationSize, y.accelerationSize) << i;
        EXPECT_FLOAT_EQ(x.accelerationTang, y.accelerationTang) << i;
        EXPECT_FLOAT_EQ(x.accelerationNorm, y.accelerationNorm) << i;
        EXPECT_FLOAT_EQ(x.heading, y.heading) << i;
        if (whole) {
            EXPECT_DOUBLE_EQ(x.distanceFromStart, y.distanceFromStart) << i;
        }
    }
    if (!whole)
        return;
    const CalcDataGeneralI& p = a.GetCalcData();
    const CalcDataGeneralI& q = b.GetCalcData();
    EXPECT_DOUBLE_EQ(p.GetLength(), q.GetLength());
    EXPECT_FLOAT_EQ(p.GetMaxSpeed(), q.GetMaxSpeed());
    EXPECT_FLOAT_EQ(p.GetMaxAcceleration(), q.GetMaxAcceleration());
    EXPECT_EQ(p.GetValidBox().min.x, q.GetValidBox().min.x);
    EXPECT_EQ(p.GetValidBox().max.z, q.GetValidBox().max.z);
    EXPECT_EQ(p.GetFilteredBox().min.y, q.GetFilteredBox().min.y);
    EXPECT_EQ(p.GetFilteredBox().max.x, q.GetFilteredBox().max.x);
}

}  // namespace

TEST(Track, AfterAChangeItCalculatesAsAFreshTrack)
{
    struct Row
    {
        const char* what;
        void (*change)(Track&);
    };
    const Row rows[] = {
        {"delete the first", [](Track& t) { t.DeletePoint(0); }},
        {"delete a middle one", [](Track& t) { t.DeletePoint(11); }},
        {"delete the last", [](Track& t) { t.DeletePoint(t.GetPointCount() - 1); }},
        {"filter one",
         [](Track& t) {
             // The point is copied, altered and handed back through SetPoint, which tells the
             // track to recalculate. A write into GetTrackData alone would leave the calculated
             // values as they were.
             TrackPoint p = t.GetTrackData().points[7];
             p.SetFilterReason(12);
             t.SetPoint(7, p);
         }},
        {"restore one",
         [](Track& t) {
             // Relies on the check before the change that the walk has a filtered point; front()
             // on an empty list is undefined.
             const int index = Filtered(t).front();
             TrackPoint p = t.GetTrackData().points[index];
             p.SetValid();
             t.SetPoint(index, p);
         }},
        {"move one",
         [](Track& t) {
             TrackPoint p = t.GetTrackData().points[15];
             p.position.x += 0.01;
             t.SetPoint(15, p);
         }},
        {"insert one",
         [](Track& t) {
             TrackPoint p = t.GetTrackData().points[4];
             // The new point keeps the time of point 4, so two points with equal times come to lie
             // about 333 m apart.
             p.position.y += 0.003;
             t.InsertPoint(5, p);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Seeding inside the loop gives each row the same walk, so a failure in one row does not
        // depend on the rows before it.
        std::mt19937 random(101);
        Track track(TrackMaker::Data(TrackMaker::RandomWalk(random, 30, 0.25)), 1, 1);
        ASSERT_GT(track.GetNav().GetFilteredCount(), 0);
        row.change(track);
        // The copy is taken after the change and gives the fresh track points of its own, so it
        // computes from the final state without sharing anything the edited track may still write.
        auto copy = boost::make_shared<TrackData>(track.GetTrackData());
        const Track fresh(copy, 2, 1);
        // The values of the single points must be right at once, before a tick. The length, boxes,
        // extremes and distances from the start are compared after the ticks, when the pending
        // part is done.
        ExpectSameCalculation(track, fresh, false);
        FireFrameTick();
        FireFrameTick();
        ExpectSameCalculation(track, fresh, true);
    }
}

TEST(Track, APreparedUpdateTakesWhatAFullUpdateMakes)
{
    // Points filtered and restored, one moved back in time.
    std::mt19937 random(102);
    const std::vector<TrackPoint> points = TrackMaker::RandomWalk(random, 40, 0.25);
    // A throwaway track over the same points tells which of them are filtered, so that the change
    // below really restores one.
    const int restored = Filtered(Track(TrackMaker::Data(points), 3, 1)).front();
    // The same change is applied to both tracks: directly to the data of one, and through Prepare
    // for the other. Giving point 20 the time of point 12 puts it out of order, which the time
    // check has to deal with in both ways.
    const auto change = [restored](TrackData& data) {
        data.points[3].SetFilterReason(10);
        data.points[restored].SetValid();
        data.points[20].time = data.points[12].time;
    };
    Track updated(TrackMaker::Data(points), 1, 1);
    change(updated.GetTrackData());
    updated.Update(true);
    Track prepared(TrackMaker::Data(points), 2, 1);
    // Kept to show that Prepare works on a copy: point 3 of the track must still have its old
    // reason until TakePrepared is called.
    const TrackData before = prepared.GetTrackData();
    const auto made = Track::Prepare(prepared.GetTrackData(), change);
    EXPECT_EQ(prepared.GetTrackData().points[3].GetFilterReason(),
              before.points[3].GetFilterReason());
    prepared.TakePrepared(*made);
    ASSERT_EQ(prepared.GetPointCount(), updated.GetPointCount());
    for (int i = 0; i < updated.GetPointCount(); ++i) {
        EXPECT_EQ(prepared.GetTrackData().points[i].IsValid(),
                  updated.GetTrackData().points[i].IsValid())
            << i;
        EXPECT_EQ(prepared.GetTrackData().points[i].GetFilterReason(),
                  updated.GetTrackData().points[i].GetFilterReason())
            << i;
    }
    EXPECT_EQ(Filtered(prepared), Filtered(updated));
    ExpectSameCalculation(prepared, updated, true);
    // The prepared values are complete when taken, with nothing left for a tick. The cast is
    // needed because the count of pending ticks is read from the concrete class; as a reference
    // cast it throws if the object is of another type.
    EXPECT_EQ(dynamic_cast<const CalculatedData&>(prepared.GetCalcData()).GetPendingTicks(), 0);
}

// A shift of every time keeps the track's lists and values, which come out as a full update
// makes them; a copy that the time check marks otherwise (a time gone) is prepared in full.
TEST(Track, AShiftedCopyKeepsTheValuesAFullUpdateWouldMake)
{
    std::mt19937 random(103);
    const std::vector<TrackPoint> points = TrackMaker::RandomWalk(random, 40, 0.25);
    const struct
    {
        const char* what;
        std::function<void(std::vector<TrackPoint>&)> change;
        bool keepsValues;
    } rows[] = {
        {"every time a day later",
         [](std::vector<TrackPoint>& copy) {
             // Adding the same 86400 s to each time leaves the differences between times alone,
             // and with them the speeds and accelerations.
             for (TrackPoint& point : copy)
                 point.time += TimeSpan::FromSeconds(86400);
         },
         true},
        {"a time gone", [](std::vector<TrackPoint>& copy) { copy[7].time = Time(); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Track shifted(TrackMaker::Data(points), 1, 1);
        auto copy = boost::make_shared<TrackData>(shifted.GetTrackData());
        row.change(copy->points);
        const auto made = shifted.PrepareShifted(copy);
        // A null calc means the track keeps the values it has; otherwise the prepared result
        // carries newly calculated ones.
        EXPECT_EQ(made->calc == nullptr, row.keepsValues);
        shifted.TakePrepared(*made);
        Track updated(TrackMaker::Data(points), 2, 1);
        row.change(updated.GetTrackData().points);
        updated.Update(true);
        // ExpectSameCalculation compares no times, so this line shows that the shifted points were
        // taken even where the values stayed.
        EXPECT_EQ(shifted.GetTrackData().points[12].time, updated.GetTrackData().points[12].time);
        EXPECT_EQ(Filtered(shifted), Filtered(updated));
        ExpectSameCalculation(shifted, updated, true);
    }
}

TEST(Track, FilteredPointsAreDeletedOrRestored)
{
    Track clean(TrackMaker::Data(ThreePoints()), 1, 1);
    // Writing a point back unchanged alters no data but starts a partial recalculation, so the
    // deletion below is tried while one is pending.
    clean.SetPoint(1, clean.GetTrackData().points[1]);  // a partial recalculation pends
    ASSERT_EQ(clean.GetCalcData().GetParams(0).legLength, 0);
    EXPECT_EQ(clean.DeleteFilteredPoints(), 0);
    EXPECT_EQ(clean.GetPointCount(), 3);

    // Points 1 and 3 are filtered from the start. Point 2 has no time but still counts as valid,
    // because building a track does not check times.
    Track track(TrackMaker::Data({Point(1, 1, 10), Point(1, 1.5, 20, false), Point(1, 1.001, 0),
                                  Point(1, 1.002, 40, false), Point(1, 1.003, 50)}),
                1, 1);
    // Copied before anything is deleted, so restoring and deleting both start from the same five
    // points.
    Track copy(boost::make_shared<TrackData>(track.GetTrackData()), 2, 1);
    copy.RestoreFilteredPoints();
    // Every point was made valid, then the untimed one was marked again.
    EXPECT_EQ(copy.GetNav().GetFilteredCount(), 1);
    EXPECT_EQ(copy.GetTrackData().points[2].GetFilterReason(), FilterReason::NO_TIME);
    EXPECT_TRUE(copy.GetTrackData().points[1].IsValid());

    EXPECT_EQ(track.DeleteFilteredPoints(), 2);
    EXPECT_EQ(track.GetPointCount(), 3);
    EXPECT_EQ(track.GetNav().GetFilteredCount(), 0);
    // Latitudes 1, 1.001 and 1.003 remain, 0.003° or 333.3 m in all. Point 1 at 1.5° would have
    // added a detour of more than 100 km.
    EXPECT_NEAR(track.GetCalcData().GetLength(), 0.003 * 111111.1, 0.1);
}

TEST(Track, AFullUpdateChecksTheTimes)
{
    auto data =
        TrackMaker::Data({Point(1, 1, 10), Point(1, 1, 30), Point(1, 1, 20), Point(1, 1, 40)});
    Track track(data, 1, 1);
    track.Update(false);
    EXPECT_EQ(track.GetNav().GetFilteredCount(), 0);
    // The argument turns the time check on: false above left the times 10, 30, 20, 40 unmarked.
    // With true, the point at 30 is marked for running ahead of the 20 after it, not the 20
    // itself.
    track.Update(true);
    EXPECT_EQ(Filtered(track), std::vector<int>{1});
    // The track works on the data object it was given, so the reason can be read through the
    // pointer kept here.
    EXPECT_EQ(data->points[1].GetFilterReason(), FilterReason::WRONG_TIME);
}

namespace {

// Marks of a walk of 400 points: each point marked with the chance, with a penalty with the
// other chance; already filtered points among them get a reason anew.
struct MarkRow
{
    const char* what;
    // A chance from 0 to 1, or a negative value to mark just the first and last point.
    double marked;
    double penalised;
    bool full;  // whether the marks take the full update
    // Run on the track before its data is copied for the reference, so both start from the same
    // points.
    void (*before)(Track&);
};

// Stands in the rows that need no preparation, so that the loop can call the pointer without a
// null check.
void Nothing(Track&) {}

}  // namespace

TEST(Track, MarksWrittenInPlaceGiveWhatAFullUpdateGives)
{
    const MarkRow rows[] = {
        {"a spike here and there", 0.01, 0, false, Nothing},
        {"a quarter, with penalties", 0.25, 0.5, false, Nothing},
        {"nearly all", 0.95, 0, false, Nothing},
        {"every point", 1, 1, false, Nothing},
        {"penalties only", 0, 0.3, false, Nothing},
        {"the ends only", -1, 0, false, Nothing},
        {"a valid time out of order", 0.1, 0, true,
         [](Track& t) { t.GetTrackData().points[200].time = t.GetTrackData().points[100].time; }},
        {"a partial recalculation pending", 0.1, 0, true,
         [](Track& t) { t.SetPoint(50, t.GetTrackData().points[50]); }},
    };
    for (const MarkRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::mt19937 random(103);
        const auto walk = TrackMaker::RandomWalk(random, 400, 0.2);
        Track marked(TrackMaker::Data(walk), 1, 1);
        row.before(marked);
        Track::IndexValues reasons, penalties;
        // A Bernoulli distribution takes chances from 0 to 1, so the negative value of the
        // ends-only row is raised to 0.
        std::bernoulli_distribution mark(std::max(row.marked, 0.0)), penalise(row.penalised);
        for (int i = 0; i < marked.GetPointCount(); ++i) {
            const bool end = i == 0 || i + 1 == marked.GetPointCount();
            // mark(random) comes first so that a number is drawn for each point. Reasons run from
            // 10 to 14, penalties from 0 to 299: point 7 gets reason 12 and penalty 7, point 305
            // reason 10 and penalty 5. Both lists come out in ascending index order.
            if (mark(random) || (row.marked < 0 && end))
                reasons.emplace_back(i, 10 + i % 5);
            if (penalise(random))
                penalties.emplace_back(i, i % 300);
        }
        // The reference gets the same marks written straight into its data, followed by a full
        // update. It copies the points but not a recalculation pending in the marked track.
        Track updated(boost::make_shared<TrackData>(marked.GetTrackData()), 1, 1);
        for (const auto& reason : reasons)
            updated.GetTrackData().points[reason.first].SetFilterReason(reason.second);
        for (const auto& penalty : penalties)
            updated.GetTrackData().points[penalty.first].SetPenalty(penalty.second);
        updated.Update(true);

        const std::vector<TrackPoint> before = marked.GetTrackData().points;
        const auto marks = marked.PrepareMarks(reasons, penalties);
        // A full result is expected in two cases: a time out of order, which the time check would
        // mark in addition, and a partial recalculation still pending.
        EXPECT_EQ(marks->full != nullptr, row.full);
        EXPECT_EQ(marked.GetTrackData().points[0].GetFilterReason(), before[0].GetFilterReason())
            << "preparing writes nothing";
        marked.TakeMarks(*marks);
        EXPECT_EQ(TrackStates::Of(marked), TrackStates::Of(updated));
        EXPECT_EQ(dynamic_cast<const CalculatedData&>(marked.GetCalcData()).GetPendingTicks(), 0);
    }
}
