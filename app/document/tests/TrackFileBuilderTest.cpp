// Cutting point sequences into folders and segments at their time gaps.
#include "app/document/model/TrackFileBuilder.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/TrackMaker.h"

namespace {

// A point every 10 s; a gap listed at index i puts that many seconds between points i and i+1.
TrackData Sequence(int count, const std::map<int, double>& gaps, double firstSeconds = 1000)
{
    // Start times must not be 0, because TrackMaker gives a point at 0 seconds no time at all.
    // Points 3, 10, 17 and so on are filtered, so the expected marks also show that filtered
    // points count in indexes and lengths.
    std::vector<TrackPoint> points;
    double seconds = firstSeconds;
    for (int i = 0; i < count; ++i) {
        points.push_back(TrackMaker::Point(11 + i * 1e-4, 48, seconds, i % 7 != 3));
        const auto gap = gaps.find(i);
        // A gap moves all later points, not just the next one. A gap listed at the last index has
        // no effect.
        seconds += gap == gaps.end() ? 10 : gap->second;
    }
    TrackData data;
    data.points = points;
    // An arbitrary marker, looked for again in the segments that are cut from this data.
    data.paramsValidity = 5;
    return data;
}

// Runs the marking steps without building a tree. A key in the result is the index of the last
// point before a break, so {20, S} means that point 20 ends one segment and point 21 starts the
// next. With drop false, the marks are returned as the gaps alone set them.
std::map<int, int> MarksOf(const TrackData& data, bool drop = true)
{
    TrackFileBuilder builder;
    builder.SetTrackData(data, L"f");
    builder.MarkGaps();
    if (drop)
        builder.DropShortSegments();
    return builder.GetMarks();
}

const int F = TrackFileBuilder::FOLDER_END;
const int S = TrackFileBuilder::SEGMENT_END;
const int L = TrackFileBuilder::LAST_POINT;

}  // namespace

TEST(TrackFileBuilder, MarksGapsAndDropsShortSegments)
{
    struct Case
    {
        const char* what;
        int count;
        std::map<int, double> gaps;
        bool drop;
        std::map<int, int> marks;
    };
    // A gap must exceed 300 s to end a segment and 3600 s to end a folder. A segment break is
    // dropped when the marks on either side of it are at most 12 points apart: with marks 20, 25
    // and 32, 32 - 20 = 12 drops 25, while 20, 26 and 33 give 13 and keep 26. In the case of the
    // walk, 8 goes because 12 - 3 = 9; 12 is then measured from 3, not from the dropped 8, and 16
    // - 3 = 13 keeps it.
    const std::vector<Case> cases = {
        {"4, 6 and 61 minutes",
         60,
         {{10, 240}, {20, 360}, {40, 3660}},
         true,
         {{20, S}, {40, F}, {59, L}}},
        {"exactly 5 breaks nothing, exactly 60 no folder",
         40,
         {{10, 300}, {20, 3600}},
         true,
         {{20, S}, {39, L}}},
        {"just above 5 minutes", 40, {{10, 301}}, true, {{10, S}, {39, L}}},
        {"the first break is never dropped", 12, {{5, 400}}, true, {{5, S}, {11, L}}},
        {"12 points between its neighbours drop a break",
         40,
         {{20, 400}, {25, 400}, {32, 400}},
         true,
         {{20, S}, {32, S}, {39, L}}},
        {"13 points keep it",
         40,
         {{20, 400}, {26, 400}, {33, 400}},
         true,
         {{20, S}, {26, S}, {33, S}, {39, L}}},
        {"unless nothing is dropped",
         40,
         {{20, 400}, {25, 400}, {32, 400}},
         false,
         {{20, S}, {25, S}, {32, S}, {39, L}}},
        {"folder marks are never dropped",
         35,
         {{20, 400}, {25, 4000}, {28, 400}},
         true,
         {{20, S}, {25, F}, {34, L}}},
        {"after a drop the walk keeps its previous mark",
         30,
         {{3, 400}, {8, 400}, {12, 400}, {16, 400}},
         true,
         {{3, S}, {12, S}, {16, S}, {29, L}}},
        {"one point", 1, {}, true, {{0, L}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarksOf(Sequence(c.count, c.gaps), c.drop), c.marks) << c.what;
}

TEST(TrackFileBuilder, NullTimesAreTheSmallest)
{
    TrackData data = Sequence(40, {});
    data.points[10].time = Time();  // real then null: no break; null then real: folder
    // The point without time closes the first folder, so it stays with the points before it.
    EXPECT_EQ(MarksOf(data), (std::map<int, int>{{10, F}, {39, L}}));
}

TEST(TrackFileBuilder, KeptBreaksSurviveDroppingAndBuildTheTree)
{
    using namespace DocumentFixtures;
    // Breaks between the source's segments fall at the running totals less one: 5, 6, 10 and 13
    // points give marks 4, 5, 9 and 12.
    const auto source = BuildFile({5, 1, 4, 3});  // points 3 s apart: no gaps at all
    TrackFileBuilder builder;
    // The last argument keeps the source's segment breaks as marks. The break at 5 lies between 4
    // and 9, only 5 points apart, and would be dropped if it came from a time gap.
    ASSERT_TRUE(builder.LoadFromFile(source->file, source->Reader(), *source->data, true));
    ASSERT_TRUE(builder.BuildTree());
    EXPECT_EQ(builder.GetMarks(), (std::map<int, int>{{4, S}, {5, S}, {9, S}, {12, L}}));

    const TrackTreeReaderI& reader = *builder.GetReader();
    std::vector<int> files, folders, segments;
    reader.GetIds(TrackTreeElemI::FILE, files);
    reader.GetIds(TrackTreeElemI::FOLDER, folders);
    reader.GetIds(TrackTreeElemI::SEGMENT, segments);
    ASSERT_EQ(files.size(), 1u);
    // Kept breaks are segment marks, so without a long gap there is one folder.
    EXPECT_EQ(folders.size(), 1u);
    ASSERT_EQ(segments.size(), 4u);
    TrackInfo::WholeFile file;
    reader.GetFile(files[0], file);
    EXPECT_EQ(file.name, L"Ride");
    std::vector<int> counts;
    for (int id : segments)
        counts.push_back(builder.GetDataSet()->Get(id)->GetPointCount());
    EXPECT_EQ(counts, (std::vector<int>{5, 1, 4, 3}));
    // Filtered points keep their status.
    EXPECT_FALSE(builder.GetDataSet()->Get(segments[1])->points[0].IsValid());

    // With false the same points form one run: they have no gap above 5 minutes, so only the end
    // mark remains.
    TrackFileBuilder merged;
    ASSERT_TRUE(merged.LoadFromFile(source->file, source->Reader(), *source->data, false));
    ASSERT_TRUE(merged.BuildTree());
    EXPECT_EQ(merged.GetMarks(), (std::map<int, int>{{12, L}}));
}

TEST(TrackFileBuilder, BuildsFoldersAndSegmentsFromMarks)
{
    TrackFileBuilder builder;
    builder.SetTrackData(Sequence(60, {{20, 360}, {40, 3660}}), L"Run");
    // BuildTree finds the gaps itself here; the test does not call MarkGaps first.
    ASSERT_TRUE(builder.BuildTree());
    const TrackTreeReaderI& reader = *builder.GetReader();
    std::vector<int> files, folders;
    reader.GetRoot()->GetChildIds(files);
    ASSERT_EQ(files.size(), 1u);
    reader.GetElem(files[0])->GetChildIds(folders);
    ASSERT_EQ(folders.size(), 2u);
    std::vector<std::vector<int>> counts;
    for (int folder : folders) {
        std::vector<int> segments;
        reader.GetElem(folder)->GetChildIds(segments);
        // One inner vector for each folder, so that the comparison checks the grouping as well as
        // the sizes.
        counts.emplace_back();
        for (int id : segments) {
            const auto data = builder.GetDataSet()->Get(id);
            counts.back().push_back(data->GetPointCount());
            EXPECT_EQ(data->paramsValidity, 5);
        }
    }
    // Marks at 20 and 40 in 60 points give 0 to 20, 21 to 40 and 41 to 59, that is 21, 20 and 19
    // points. The second mark ends a folder, so the last segment stands alone in the second one.
    EXPECT_EQ(counts, (std::vector<std::vector<int>>{{21, 20}, {19}}));
}

TEST(TrackFileBuilder, LoadSingleTrackWantsOneFileWithOneNonEmptyTrack)
{
    using namespace DocumentFixtures;
    const auto fourSegments = BuildFile();
    EXPECT_FALSE(TrackFileBuilder().LoadSingleTrack(fourSegments->Reader(), *fourSegments->data));

    // Builds a file with one segment directly below it. Without data the segment exists in the
    // tree but has no entry in the data set, which is a different case from an entry with zero
    // points.
    const auto make = [](int points, bool withData) {
        auto source = boost::make_shared<SourceFile>();
        const auto creator = source->tree.GetCreator();
        source->file = creator->AddFile(TrackInfo::WholeFile());
        const int segment = creator->AddSegment(TrackInfo::Segment(), source->file, -1);
        if (withData)
            source->data->Add(segment, boost::make_shared<TrackData>(Sequence(points, {})));
        return source;
    };
    const auto good = make(3, true), empty = make(0, true), missing = make(3, false);
    EXPECT_TRUE(TrackFileBuilder().LoadSingleTrack(good->Reader(), *good->data));
    EXPECT_FALSE(TrackFileBuilder().LoadSingleTrack(empty->Reader(), *empty->data));
    EXPECT_FALSE(TrackFileBuilder().LoadSingleTrack(missing->Reader(), *missing->data));
    // A source with no file at all is refused as well, and a builder that never loaded anything
    // reports failure from BuildTree.
    SourceFile nothing;
    EXPECT_FALSE(TrackFileBuilder().LoadSingleTrack(nothing.Reader(), *nothing.data));
    EXPECT_FALSE(TrackFileBuilder().BuildTree());
}
