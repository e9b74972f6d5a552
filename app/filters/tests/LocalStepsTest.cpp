// The steps of the local-inconsistency filter, each on sets worked out by hand.
#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/filters/FilterReasonTable.h"
#include "app/filters/FilterResources.h"
#include "app/filters/LocalKinematics.h"
#include "app/filters/LocalScoring.h"
#include "app/filters/tests/FilterTestPoints.h"
#include "baseui/ResourceTable.h"

using namespace FilterTestPoints;

namespace {

// A record at degrees on the equator's scale, for scores worked out with cos(0) = 1.
PointRecord Degrees(double x, double y)
{
    PointRecord record;
    // The time, index and score keep their defaults, so the table below turns on positions alone.
    record.position = GeoVector(x, y);
    return record;
}

// Records 5 m apart going east, one a second. Times start at 1 while indexes start at 0, so a
// record put in place of number i needs the time i + 1 to stay in step.
std::vector<PointRecord> EvenLine(int count)
{
    std::vector<PointRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Record(i * 5.0, 0, i + 1, i));
    return records;
}

std::vector<int> Indexes(const LocalFilterSet& set)
{
    std::vector<int> indexes;
    for (const PointRecord& record : set.records)
        indexes.push_back(record.index);
    return indexes;
}

}  // namespace

TEST(LocalPrediction, ScoreByTable)
{
    struct Row
    {
        const char* name;
        PointRecord b, t, c;
        GeoVector x;
        int score;
    };
    // The rows fit N = (BT + TC + TX / 2) / (BX + XC), the way through the point against the way
    // through the prediction. With T on the line and X off it, (0.002 + 0.0005) / 0.002828 =
    // 0.884; with T off it, (0.002236 + 0.00025) / 0.002 = 1.243. Scores are cut to whole numbers,
    // so 121.5 gives 121. When B, C and X coincide the divisor is zero, and the score is a fixed
    // 500.
    const Row rows[] = {
        {"on the spot", Degrees(0, 0), Degrees(0.001, 0), Degrees(0.002, 0), {0.001, 0}, 0},
        {"B, C and X one point", Degrees(1, 1), Degrees(1.001, 1), Degrees(1, 1), {1, 1}, 500},
        // N = 0.884: -100 ln N.
        {"prediction off the way",
         Degrees(0, 0),
         Degrees(0.001, 0),
         Degrees(0.002, 0),
         {0.001, 0.001},
         12},
        // N = 1.243: (N - 1) * 500.
        {"point off the way",
         Degrees(0, 0),
         Degrees(0.001, 0.0005),
         Degrees(0.002, 0),
         {0.001, 0},
         121},
        {"far off: N over 3",
         Degrees(0, 0),
         Degrees(0.001, 0.01),
         Degrees(0.002, 0),
         {0.001, 0},
         1000},
        // B-T-C shorter than B-C where the flat distances shrink towards a pole: 281 capped.
        {"short way round", Degrees(-180, 0), Degrees(0, 160), Degrees(180, 0), {0, -130}, 150},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocalPrediction::Score(row.b, row.t, row.c, row.x), row.score) << row.name;
    // A prediction that is not a number must give -1, the value ScoreAt also gives out of range,
    // and not a score that could be mistaken for a good or a bad one.
    EXPECT_EQ(LocalPrediction::Score(Degrees(0, 0), Degrees(0.001, 0), Degrees(0.002, 0),
                                     GeoVector(NAN, 0)),
              -1);
}

TEST(LocalPrediction, EvenlySpacedLineScoresZeroInBothModes)
{
    // Five records are the fewest this window fits: at record 2 it reaches from 0 to 4. At record
    // 1 it would start at -1, and at record 3 it would end at 5.
    const std::vector<PointRecord> line = EvenLine(5);
    for (int kind : {PREDICT_BEZIER, PREDICT_VELOCITY}) {
        EXPECT_EQ(LocalPrediction::ScoreAt(line, 2, {2, 1, 1, 2}, kind), 0) << kind;
        const PointRecord predicted = LocalPrediction::PredictAt(line, 2, {2, 1, 1, 2}, kind);
        EXPECT_NEAR(predicted.position.x, line[2].position.x, 1e-12) << kind;
        EXPECT_NEAR(predicted.position.y, line[2].position.y, 1e-12) << kind;
        EXPECT_EQ(predicted.index, 2);
    }
    // The velocity curve follows a line evenly walked whatever the shape.
    const std::vector<PointRecord> longer = EvenLine(11);
    // Eleven records, scored at the middle one, leave five on each side for the wider shapes to
    // reach into.
    for (const WindowShape& shape : WindowShapes::LOCAL)
        EXPECT_EQ(LocalPrediction::ScoreAt(longer, 5, shape, PREDICT_VELOCITY), 0);
    // Out of range: no score, and a null record.
    EXPECT_EQ(LocalPrediction::ScoreAt(line, 1, {2, 1, 1, 2}, PREDICT_BEZIER), -1);
    // The null record has score 0, not the -1 of ScoreAt, so its score does not tell it from a
    // good record; the null time and the index -1 do.
    const PointRecord none = LocalPrediction::PredictAt(line, 3, {2, 1, 1, 2}, PREDICT_BEZIER);
    EXPECT_TRUE(none.time.IsNull());
    EXPECT_EQ(none.index, -1);
    EXPECT_EQ(none.score, 0);
}

TEST(LocalKinematics, ClassifyAtEachLimit)
{
    using LocalKinematics::Motion;
    struct Row
    {
        Motion motion;
        int reason;
    };
    // Limits are inclusive: 1000 for speed, 9 forwards, -9 for braking, 18 for radial and 9 for
    // the last field. The first row stays just under the four upper ones. Where several are passed
    // at once, speed wins over all the others, and forward acceleration wins over the radial and
    // the last one.
    const Row rows[] = {
        {{999.9, 8.9, 17.9, 8.9}, 0},
        {{1000, 0, 0, 0}, FilterReason::HIGH_SPEED},
        {{1000, 20, 20, 20}, FilterReason::HIGH_SPEED},
        {{10, 9, 0, 0}, FilterReason::HIGH_FORWARD_ACCEL},
        {{10, 9, 30, 30}, FilterReason::HIGH_FORWARD_ACCEL},
        {{10, -9, 0, 0}, FilterReason::HIGH_BRAKE_ACCEL},
        {{10, -8.9, 18, 0}, FilterReason::HIGH_RADIAL_ACCEL},
        {{10, 0, 17.9, 9}, FilterReason::HIGH_ACCELERATION},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocalKinematics::Classify(row.motion), row.reason) << row.motion.speed;
}

TEST(LocalFilterSet, GapPartsByTable)
{
    struct Row
    {
        double seconds, km, interval;
        int parts;
    };
    // The result counts the pieces a gap is cut into, so one fewer records than that are added,
    // and 0 leaves the gap alone. The caps come after the division: 10 s every 2 s gives int(6),
    // which stays 6 for 200 m but becomes 3 for 50 m. Both 60 s and 10 m still count as fillable.
    const Row rows[] = {
        {2, 0.05, 2, 0},    // not longer than the interval
        {3, 0.05, 2, 2},    // int(3 / 2 + 1)
        {5, 0.05, 2, 3},    // int(3.5)
        {10, 0.05, 2, 3},   // at most 3 up to 100 m
        {10, 0.2, 2, 6},    // at most 6 beyond
        {60, 0.2, 2, 6},    // the longest gap filled
        {60.5, 0.2, 2, 0},  //
        {10, 0.009, 2, 0},  // under 10 m
        {30, 0.2, 11, 2},   // long intervals always halve
        {10, 0.01, 2, 3},   //
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocalFilterSet::GapParts(row.seconds, row.km, row.interval), row.parts)
            << row.seconds << " s " << row.km << " km every " << row.interval;
}

TEST(LocalFilterSet, GapFillingWalksTheSetAsItWas)
{
    // Two gaps of 10 s and 150 m back to back: 5 records into each, the line kept.
    LocalFilterSet set = SetOf({Record(0, 0, 0, 0), Record(15, 0, 1, 1), Record(165, 0, 11, 2),
                                Record(315, 0, 21, 3), Record(330, 0, 22, 4)});
    // Each gap gives int(10 / 2 + 1) = 6 parts, which 150 m allows, hence 5 new records a gap and
    // 5 + 2 * 5 = 15 in all. The second gap must be found although the first insertion has moved
    // the records behind it.
    set.FillGaps(2);
    ASSERT_EQ(set.Size(), 15);
    EXPECT_EQ(Indexes(set),
              (std::vector<int>{0, 1, -1, -1, -1, -1, -1, 2, -1, -1, -1, -1, -1, 3, 4}));
    // Records 2 to 6 are the ones added to the first gap. Six equal parts of 10 s put them 1.67 s
    // apart, counted from record 1.
    for (int i = 2; i <= 6; ++i) {
        EXPECT_NEAR(LocalGeometry::Seconds(set.records[1], set.records[i]), (i - 1) * 10.0 / 6,
                    1e-6);
        EXPECT_NEAR(set.records[i].position.y, set.records[1].position.y, 1e-9);
        EXPECT_EQ(set.records[i].score, 0);
    }
    // Added records carry the index -1 and stand for no track point, so taking them out restores
    // the original set and must leave nothing in the removed list.
    set.RemoveAddedRecords();
    EXPECT_EQ(Indexes(set), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(set.removed.empty());
}

TEST(LocalKinematics, ThinningKeepsTheEnds)
{
    // Half a metre back and forth.
    LocalFilterSet set = SetOf({Record(0, 0, 1, 0), Record(0.5, 0, 2, 1), Record(0, 0, 3, 2),
                                Record(0.5, 0, 4, 3), Record(0, 0, 5, 4)});
    // The limit is in kilometres, so 0.001 is one metre, and every record here lies within it of
    // every other. The first and last must survive all the same, or the track would lose its ends.
    LocalKinematics::ThinTooClose(set, 0.001);
    EXPECT_EQ(Indexes(set), (std::vector<int>{0, 4}));
    // Each pair holds the index of a track point and the reason it was removed for.
    const std::vector<std::pair<int, int>> removed{{1, 15}, {2, 15}, {3, 15}};
    EXPECT_EQ(set.removed, removed);
    EXPECT_TRUE(set.RemovedTrackPoints());
}

TEST(LocalKinematics, FourRecordsAllTooFast)
{
    // 1 km a second.
    LocalFilterSet set = SetOf(
        {Record(0, 0, 1, 0), Record(1000, 0, 2, 1), Record(2000, 0, 3, 2), Record(3000, 0, 4, 3)});
    // Every step is equally fast, so no record stands out as the wrong one. The check still stops
    // with one record left instead of emptying the set, and the removed list is in track order.
    LocalKinematics::CheckKinematics(set);
    EXPECT_EQ(Indexes(set), (std::vector<int>{2}));
    const std::vector<std::pair<int, int>> removed{{0, 7}, {1, 7}, {3, 7}};
    EXPECT_EQ(set.removed, removed);
}

TEST(LocalKinematics, PauseBeforeTheSecondToLast)
{
    // A minute's pause before the second to last record: judged on what follows only while
    // two records follow.
    LocalFilterSet set = SetOf({Record(0, 0, 1, 0), Record(5, 0, 2, 1), Record(10, 0, 3, 2),
                                Record(15, 0, 63, 3), Record(20, 0, 64, 4)});
    // Record 3 comes after the pause and has only one record behind it, too few to be judged on
    // what follows, and nothing may be removed.
    LocalKinematics::CheckKinematics(set);
    EXPECT_EQ(Indexes(set), (std::vector<int>{0, 1, 2, 3, 4}));
    // After the pause it leaves at 140 m/s and stops dead: only what follows it tells.
    set = SetOf({Record(0, 0, 1, 0), Record(5, 0, 2, 1), Record(10, 0, 62, 2),
                 Record(150, 0, 63, 3), Record(155, 0, 64, 4), Record(160, 0, 65, 5)});
    LocalKinematics::CheckKinematics(set);
    EXPECT_EQ(Indexes(set), (std::vector<int>{0, 1, 3, 4, 5}));
    // The reason shows which side was used. From record 2 on, the speed falls from 140 m/s to 5
    // m/s within a second, which is braking; measured from the pause before it, 5 m in a minute
    // followed by 140 m/s would be forward acceleration.
    const std::vector<std::pair<int, int>> removed{{2, FilterReason::HIGH_BRAKE_ACCEL}};
    EXPECT_EQ(set.removed, removed);
}

TEST(LocalKinematics, OneSpikeInEachDirectionIsAllThatLeaves)
{
    // Eastwards at 5 m/s, one record a second, one thrown off its place by a distance towards
    // a compass bearing: the record before it is too fast towards it, but not for its own part.
    for (const double metres : {300.0, 50.0}) {
        for (int bearing = 0; bearing < 360; bearing += 45) {
            std::vector<PointRecord> records = EvenLine(21);
            const double radians = bearing * M_PI / 180;
            // Bearing 0 is north and 90 is east, so the sine goes to the east. The base of 50 m,
            // the time 11 and the index 10 are those of the record replaced, and only its place
            // changes.
            records[10] =
                Record(50 + metres * std::sin(radians), metres * std::cos(radians), 11, 10);
            LocalFilterSet set = SetOf(records);
            LocalKinematics::CheckKinematics(set);
            // An assertion, because the next line reads the first removed entry, which an empty
            // list would not have.
            ASSERT_EQ(set.removed.size(), 1u) << metres << " m towards " << bearing;
            EXPECT_EQ(set.removed[0].first, 10) << metres << " m towards " << bearing;
        }
    }
}

TEST(LocalKinematics, FixesOfOneWholeSecondAreNeitherFastNorAccelerating)
{
    // A walk at 1.5 m/s from a logger of whole seconds: two fixes a second, sharing it.
    std::vector<PointRecord> records;
    // The integer division gives the times 1, 1, 2, 2, 3, 3 and so on, while the place moves on
    // 0.75 m with every fix.
    for (int i = 0; i < 20; ++i)
        records.push_back(Record(i * 0.75, 0, 1 + i / 2, i));
    LocalFilterSet set = SetOf(records);
    LocalKinematics::CheckKinematics(set);
    EXPECT_TRUE(set.removed.empty());
    // The first two of these records share a second, so the step between them has a length but no
    // duration. No speed can be divided out of it, and all four values must come back as 0.
    const LocalKinematics::Motion motion =
        LocalKinematics::Measure(records[0], records[1], records[2]);
    EXPECT_EQ(motion.speed, 0);
    EXPECT_EQ(motion.forward, 0);
    EXPECT_EQ(motion.radial, 0);
    EXPECT_EQ(motion.speedChange, 0);
}

TEST(VoteSheet, DecisionStepsByTable)
{
    struct Row
    {
        const char* name;
        std::vector<int> own;
        int before[5], after[5];
        int score;
        int withinNoise = 0;  // own predictions within the record's noise
    };
    // Both sides' medians matter as well as the record's own. In the second row they are 200 and
    // the result is (210 + 400) / 2 = 305. In the third they are 300 and 100, and the smaller one
    // is the result. In the fourth they are 250, and 90 + (600 - 90) / 3 = 260. With no own
    // scores, the smaller of 200 and 500 is taken.
    const Row rows[] = {
        {"own median over its neighbours", {100, 500, 300}, {}, {}, 300},
        {"high and alone: the mean of its extremes",
         {210, 300, 400},
         {0, 0, 200, 200, 200},
         {200, 200, 200, 0, 0},
         305},
        {"the smaller side", {50, 100, 150}, {300, 300, 300, 0, 0}, {100, 100, 100, 0, 0}, 100},
        {"close to high neighbours: a third of the way up from its low",
         {90, 300, 600},
         {0, 0, 250, 250, 250},
         {250, 250, 250, 0, 0},
         260},
        {"no own scores", {}, {0, 100, 200, 300, 400}, {500, 500, 500, 500, 500}, 200},
        {"limited", {2000, 2000, 2000}, {}, {}, 1000},
        {"one prediction within the noise", {0, 500, 600}, {}, {}, 500, 1},
        {"two predictions within the noise", {0, 0, 600}, {}, {}, 0, 2},
    };
    for (const Row& row : rows) {
        // Scores and votes pile up in a sheet, so each row needs a new one.
        VoteSheet sheet;
        for (int score : row.own)
            sheet.AddOwn(score);
        for (int k = 0; k < row.withinNoise; ++k)
            sheet.SetWithinNoise();
        // Votes go in at offsets -5 to -1 and 1 to 5, the two sides taking turns. The sign tells
        // the side, and offset 0, the record itself, gets no vote.
        for (int k = 0; k < 5; ++k) {
            sheet.Vote(k - 5, row.before[k]);
            sheet.Vote(k + 1, row.after[k]);
        }
        EXPECT_EQ(sheet.Decide(), row.score) << row.name;
    }
}

TEST(LocalScoring, VeryLocalSingleOutlierDoubles)
{
    // With five records at each end left alone, thirteen is just enough for records 5, 6 and 7 to
    // be scored.
    std::vector<PointRecord> records = EvenLine(13);
    records[6].position.y += 30 / SeededTracks::METRES_PER_DEGREE;
    LocalFilterSet set = SetOf(records);
    set.mode = LocalFilterSet::BEZIER;
    LocalScoring::ScoreVeryLocal(set);
    EXPECT_EQ(set.reasonCode, FilterReason::VERY_LOCAL_INCONSISTENCY);
    const WindowShape(&at)[3] = WindowShapes::VERY_LOCAL_AT;
    // The three windows weigh 4, 2 and 1, and the sum is divided by 7 in whole numbers. The
    // expected value is worked out from the plain records, not from the set the scoring has
    // changed.
    const int group = (4 * LocalPrediction::ScoreAt(records, 6, at[0], 1) +
                       2 * LocalPrediction::ScoreAt(records, 6, at[1], 1) +
                       LocalPrediction::ScoreAt(records, 6, at[2], 1)) /
                      7;
    // This checks the test's own data: the doubling expected next is meant for a group above 160,
    // and a weaker spike would not show it.
    ASSERT_GT(group, 160);
    EXPECT_EQ(set.records[6].score, std::min(2 * group, 1000));
    // Its neighbours' own groups see it: they only get half.
    EXPECT_LT(set.records[5].score, group);
    EXPECT_LT(set.records[7].score, group);
    // Five records at each end keep their scores.
    EXPECT_EQ(set.records[4].score, 0);
    EXPECT_EQ(set.records[8].score, 0);
}

TEST(LocalScoring, PruneNotesScoreAndReason)
{
    RegisterFilterResources();
    LocalFilterSet set = SetOf({Record(0, 0, 1, 0), Record(5, 0, 2, 1), Record(10, 0, 3, 2)});
    set.records[0].score = 100;
    set.records[1].score = 640;
    set.records[2].score = 639;
    set.reasonCode = FilterReason::LOCAL_INCONSISTENCY;
    // The limit is inclusive: 640 goes and 639 stays.
    EXPECT_EQ(LocalScoring::Prune(set, 640), 1);
    EXPECT_EQ(Indexes(set), (std::vector<int>{0, 2}));
    // The noted number is score * 1000 + reason code, here 640 * 1000 + 91. The text reads it back
    // and shows the score in percent, 640 / 10 = 64.
    const std::vector<std::pair<int, int>> removed{{1, 640091}};
    EXPECT_EQ(set.removed, removed);
    EXPECT_EQ(FilterReasonTable().GetReasonText(640091).name, L"Local inconsistency (64%)");
    // The checks after the registration are all EXPECTs, so this clean-up is reached even when one
    // of them fails, and later tests do not inherit the overlay.
    ResourceTable::ClearOverlay();
}
