// Every holder operation of a table leaves each file and folder equal to a composite built
// fresh over its segments, and sets the file's modified flag as it should.
#include <functional>
#include <ostream>

#include "app/document/bus/FrameTick.h"
#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"
#include "app/document/tests/DocumentFixtures.h"

using namespace DocumentFixtures;

namespace {

// The corners matter only when both boxes hold something. If just one is empty, the first check
// has already failed and comparing corners would add noise.
void ExpectSameBox(const TrackBox& actual, const TrackBox& expected, const char* what)
{
    EXPECT_EQ(actual.IsEmpty(), expected.IsEmpty()) << what;
    if (actual.IsEmpty() || expected.IsEmpty())
        return;
    EXPECT_EQ(actual.min.x, expected.min.x) << what;
    EXPECT_EQ(actual.min.y, expected.min.y) << what;
    EXPECT_EQ(actual.min.z, expected.min.z) << what;
    EXPECT_EQ(actual.max.x, expected.max.x) << what;
    EXPECT_EQ(actual.max.y, expected.max.y) << what;
    EXPECT_EQ(actual.max.z, expected.max.z) << what;
}

// Values are compared exactly, apart from the distance from the start: as a running sum it may
// differ in the last digits. The index serves to label failures.
void ExpectSamePoint(const TrackPointEx& a, const TrackPointEx& b, int index)
{
    EXPECT_EQ(a.position.x, b.position.x) << index;
    EXPECT_EQ(a.position.y, b.position.y) << index;
    EXPECT_EQ(a.position.z, b.position.z) << index;
    EXPECT_EQ(a.time, b.time) << index;
    EXPECT_EQ(a.IsValid(), b.IsValid()) << index;
    EXPECT_EQ(a.GetFilterReason(), b.GetFilterReason()) << index;
    EXPECT_EQ(a.legLength, b.legLength) << index;
    EXPECT_EQ(a.speed, b.speed) << index;
    EXPECT_EQ(a.acceleration, b.acceleration) << index;
    EXPECT_EQ(a.heading, b.heading) << index;
    EXPECT_DOUBLE_EQ(a.distanceFromStart, b.distanceFromStart) << index;
}

// A segment's values against those of a track made and updated on its own over a copy of its
// points: no edit leaves them stale.
void ExpectCalculated(const TrackI& segment)
{
    // The copy keeps the reference from writing into the segment's points. Update(true) also
    // checks the times, so a time left unchecked by an edit shows up as a difference in validity.
    Track alone(boost::make_shared<TrackData>(segment.GetTrackData()), 1, 1);
    alone.Update(true);
    EXPECT_EQ(segment.GetNav().GetValidCount(), alone.GetNav().GetValidCount());
    for (int i = 0; i < alone.GetPointCount(); ++i) {
        TrackPointEx actual, expected;
        ASSERT_TRUE(segment.GetPointEx(i, actual)) << i;
        alone.GetPointEx(i, expected);
        ExpectSamePoint(actual, expected, i);
    }
}

// The composite of a file or folder against one made fresh over its segments in display order.
void ExpectRelinked(const TrackTreeHolder& holder, int id)
{
    SCOPED_TRACE("composite " + std::to_string(id));
    const boost::shared_ptr<TrackI> composite = holder.GetTrack(id);
    ASSERT_TRUE(composite);
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(id, segments);
    TrackX fresh(id, composite->GetRootId());
    // Start indexes run on through the segments from the start of the composite. In the unedited
    // document the segments have 5, 1, 4 and 3 points, so under the file they start 0, 5, 6 and 10
    // after it, and the second folder starts at 6.
    int start = composite->GetStartIndex();
    for (int segment : segments) {
        const boost::shared_ptr<TrackI> track = holder.GetTrack(segment);
        ASSERT_TRUE(track) << segment;
        EXPECT_EQ(track->GetStartIndex(), start) << segment;
        EXPECT_EQ(track->GetRootId(), holder.GetFileId(segment));
        start += track->GetPointCount();
        fresh.AddMember(track);
    }
    fresh.Update(true);
    EXPECT_EQ(composite->GetPointCount(), fresh.GetPointCount());
    EXPECT_EQ(composite->GetNav().GetValidCount(), fresh.GetNav().GetValidCount());
    EXPECT_EQ(composite->GetNav().GetFirstValid(), fresh.GetNav().GetFirstValid());
    EXPECT_EQ(composite->GetNav().GetLastValid(), fresh.GetNav().GetLastValid());
    EXPECT_DOUBLE_EQ(composite->GetCalcData().GetLength(), fresh.GetCalcData().GetLength());
    ExpectSameBox(composite->GetCalcData().GetValidBox(), fresh.GetCalcData().GetValidBox(),
                  "valid box");
    ExpectSameBox(composite->GetCalcData().GetFilteredBox(), fresh.GetCalcData().GetFilteredBox(),
                  "filtered box");
    // Runs from -1 to the count, one step outside at each end, so that both composites must refuse
    // the same indexes.
    for (int i = -1; i <= fresh.GetPointCount(); ++i) {
        TrackPointEx actual, expected;
        ASSERT_EQ(composite->GetPointEx(i, actual), fresh.GetPointEx(i, expected)) << i;
        ExpectSamePoint(actual, expected, i);
    }
}

// Every node has its track object and every composite is relinked.
void ExpectDocumentRelinked(const TrackTreeHolder& holder)
{
    const TrackTreeReaderI& reader = *holder.GetReader();
    for (auto type : {TrackTreeElemI::FILE, TrackTreeElemI::FOLDER, TrackTreeElemI::SEGMENT}) {
        std::vector<int> ids;
        reader.GetIds(type, ids);
        for (int id : ids) {
            // A node without its track object ends this helper here, before the pointer is
            // dereferenced below.
            ASSERT_TRUE(holder.GetTrack(id)) << id;
            if (type == TrackTreeElemI::SEGMENT)
                ExpectCalculated(*holder.GetTrack(id));
            else
                ExpectRelinked(holder, id);
        }
    }
}

// A file with two folders: segments 0 and 1 with 5 and 1 points in the first, 2 and 3 with 4 and 3
// points in the second, 13 points in all. The members are initialised in the order they are
// declared, and merged uses the other two, so it has to stay last.
struct Document
{
    TrackTreeHolder holder;
    boost::shared_ptr<SourceFile> source = BuildFile();
    MergedFile merged = Merge(holder, *source);

    int Segment(int k) const { return merged.segments[k]; }
    // Needs an id the holder still has: for a removed segment GetTrack gives null.
    int Count(int id) const { return holder.GetTrack(id)->GetPointCount(); }
};

struct Edit
{
    const char* name;
    // Performs the edit and checks what it returns; the state of the tree and the flag are checked
    // by the tests that run it.
    std::function<void(Document&)> run;
    // The flag of the merged file afterwards when it was 0; -1 when the file is gone.
    int flag;
};

// GoogleTest finds this function by the argument's type and prints the name of a row instead of
// its raw bytes.
void PrintTo(const Edit& edit, std::ostream* out)
{
    *out << edit.name;
}

// Each row runs in both tests below, on a document of its own. Refused operations are listed with
// flag 0, since they must leave the file unmodified.
const Edit kEdits[] = {
    {"Add", [](Document&) {}, 0},
    {"AddTwice",
     [](Document& d) {
         // The same source can be merged again: it becomes a second file with its own ids, and
         // neither file counts as modified.
         const MergedFile second = Merge(d.holder, *d.source);
         EXPECT_EQ(d.holder.GetFileAttr(second.file)->modified, 0);
     },
     0},
    {"SplitAtZero", [](Document& d) { EXPECT_GT(d.holder.SplitSegment(d.Segment(0), 0), 0); }, 1},
    {"SplitInTheMiddle",
     [](Document& d) {
         // The index names the last point that stays. Splitting 5 points at 2 keeps 0 to 2 and
         // moves 3 and 4 to the new segment.
         const int added = d.holder.SplitSegment(d.Segment(0), 2);
         EXPECT_EQ(d.Count(d.Segment(0)), 3);
         EXPECT_EQ(d.Count(added), 2);
         const std::vector<int> children =
             TrackTreeAlg(d.holder.GetReader().get()).GetChildIds(d.merged.folders[0]);
         // The new segment stands directly after the one it was cut from, which keeps the points
         // in order.
         EXPECT_EQ(children, (std::vector<int>{d.Segment(0), added, d.Segment(1)}));
     },
     1},
    {"SplitAtTheLast",
     [](Document& d) {
         // Index 2 is the last of 3 points, so nothing is left to move. The split still makes an
         // empty segment and counts as a change.
         const int added = d.holder.SplitSegment(d.Segment(3), 2);
         EXPECT_EQ(d.Count(d.Segment(3)), 3);
         EXPECT_EQ(d.Count(added), 0);
     },
     1},
    {"SplitAtMinusOne", [](Document& d) { EXPECT_EQ(d.holder.SplitSegment(d.Segment(0), -1), 0); },
     0},
    {"SplitAtTheCount",
     [](Document& d) {
         // Valid indexes end at 4 for 5 points. A refused split returns 0 and leaves the segment
         // whole.
         EXPECT_EQ(d.holder.SplitSegment(d.Segment(0), 5), 0);
         EXPECT_EQ(d.Count(d.Segment(0)), 5);
     },
     0},
    {"SplitAFolder",
     [](Document& d) { EXPECT_EQ(d.holder.SplitSegment(d.merged.folders[0], 0), 0); }, 0},
    {"AppendNext",
     [](Document& d) {
         EXPECT_TRUE(d.holder.AppendNextSegment(d.Segment(0), d.Segment(1)));
         EXPECT_EQ(d.Count(d.Segment(0)), 6);
         // The appended segment's point moves into the first, 5 + 1 = 6, and its node leaves the
         // holder.
         EXPECT_FALSE(d.holder.GetTrack(d.Segment(1)));
     },
     1},
    {"AppendNextAcrossFolders",
     [](Document& d) { EXPECT_TRUE(d.holder.AppendNextSegment(d.Segment(1), d.Segment(2))); }, 1},
    {"AppendNotNext",
     [](Document& d) {
         // Refused because segment 1 lies between 0 and 2, and in the second call because segment
         // 0 comes before 1, not after it.
         EXPECT_FALSE(d.holder.AppendNextSegment(d.Segment(0), d.Segment(2)));
         EXPECT_FALSE(d.holder.AppendNextSegment(d.Segment(1), d.Segment(0)));
         EXPECT_EQ(d.Count(d.Segment(0)), 5);
     },
     0},
    {"RemoveASegment",
     [](Document& d) {
         std::vector<int> removed;
         d.holder.RemoveNode(d.Segment(2), removed);
         EXPECT_EQ(removed, std::vector<int>{d.Segment(2)});
     },
     1},
    {"RemoveAFolder",
     [](Document& d) {
         std::vector<int> removed;
         d.holder.RemoveNode(d.merged.folders[0], removed);
         // The removed ids start with the node itself, followed by what lay under it.
         EXPECT_EQ(removed, (std::vector<int>{d.merged.folders[0], d.Segment(0), d.Segment(1)}));
     },
     1},
    {"RemoveTheFile",
     [](Document& d) {
         std::vector<int> removed;
         d.holder.RemoveNode(d.merged.file, removed);
         EXPECT_EQ(removed, d.merged.all);
     },
     -1},
    {"ReplaceContent",
     [](Document& d) {
         const auto other = BuildFile({2, 2, 2, 2});
         // The file keeps its id and takes the new content: 4 segments of 2 points make 8.
         EXPECT_TRUE(d.holder.ReplaceContent(d.merged.file, other->Reader(), *other->data));
         EXPECT_EQ(d.Count(d.merged.file), 8);
     },
     1},
    {"ReplaceAFoldersContent",
     [](Document& d) {
         const auto other = BuildFile({2, 7, 2, 2});
         EXPECT_TRUE(d.holder.ReplaceContent(d.merged.folders[1], other->Reader(), *other->data));
         // The first folder keeps its 5 + 1 points, while the second takes the whole content of
         // the other file, 2 + 7 + 2 + 2 = 13.
         EXPECT_EQ(d.Count(d.merged.file), 5 + 1 + 13);
     },
     1},
    {"ReplaceFromAnEmptySource",
     [](Document& d) {
         SourceFile empty;
         // A source without a file is refused before anything is removed, so the 13 points are
         // still there.
         EXPECT_FALSE(d.holder.ReplaceContent(d.merged.file, empty.Reader(), *empty.data));
         EXPECT_EQ(d.Count(d.merged.file), 13);
     },
     0},
    {"AddAFolder",
     [](Document& d) {
         EXPECT_GT(d.holder.AddFolder(d.merged.folders[0], TrackInfo::Folder(), d.Segment(1)), 0);
     },
     1},
    {"AddASegment",
     [](Document& d) {
         const TrackData points = *TrackMaker::Data(
             {TrackMaker::Point(12, 48, 5000), TrackMaker::Point(12.01, 48, 5010)});
         const int added =
             d.holder.AddSegment(d.merged.folders[1], TrackInfo::Segment(), points, d.Segment(3));
         EXPECT_EQ(d.Count(added), 2);
         // The new segment has the file as its root, although it was added under a folder.
         EXPECT_EQ(d.holder.GetTrack(added)->GetRootId(), d.merged.file);
     },
     1},
    {"AddUnderASegment",
     [](Document& d) {
         // A segment cannot be a parent. Both calls report this with -1, unlike SplitSegment,
         // which returns 0.
         EXPECT_EQ(d.holder.AddFolder(d.Segment(0), TrackInfo::Folder(), -1), -1);
         EXPECT_EQ(d.holder.AddSegment(d.Segment(0), TrackInfo::Segment(), TrackData(), -1), -1);
     },
     0},
    {"EditTheFile", [](Document& d) { d.holder.GetTrackForEdit(d.merged.file); }, 1},
    {"EditAFolder", [](Document& d) { d.holder.GetTrackForEdit(d.merged.folders[1]); }, 1},
    {"EditASegment", [](Document& d) { d.holder.GetTrackForEdit(d.Segment(1)); }, 1},
};

// Holds no state of its own; it carries the row of the table, which the tests read with
// GetParam().
class HolderEdit : public ::testing::TestWithParam<Edit>
{
};

}  // namespace

TEST_P(HolderEdit, LeavesEveryCompositeRelinked)
{
    Document document;
    GetParam().run(document);
    // Checked right after the edit and again after the ticks: the composites must be correct at
    // once, and the delayed reading of their members must not change that.
    ExpectDocumentRelinked(document.holder);
    FireFrameTick();  // the composites read their members on the tick
    FireFrameTick();
    ExpectDocumentRelinked(document.holder);
}

TEST_P(HolderEdit, MarksTheFileModifiedOnlyWhenItChanges)
{
    // NEVER_SAVED has to survive each edit: a file that was never saved must not turn into one
    // that is merely modified.
    for (int before : {TrackFileAttr::UNCHANGED, TrackFileAttr::NEVER_SAVED}) {
        Document document;
        const boost::shared_ptr<TrackFileAttr> attr =
            document.holder.GetFileAttr(document.merged.file);
        ASSERT_TRUE(attr);
        EXPECT_EQ(attr->modified, TrackFileAttr::UNCHANGED);
        attr->modified = before;
        GetParam().run(document);
        const boost::shared_ptr<TrackFileAttr> after =
            document.holder.GetFileAttr(document.merged.file);
        if (GetParam().flag < 0) {
            // The file is gone, so there is no attribute object left to ask for.
            EXPECT_FALSE(after);
            continue;
        }
        // The pointers are compared: an edit must keep the file's attribute object and not put a
        // new one in its place, or holders of the old one would miss later changes.
        ASSERT_EQ(after, attr);
        EXPECT_EQ(attr->modified, before == TrackFileAttr::NEVER_SAVED ? before : GetParam().flag);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HolderEdit, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) {
                             // The row names become part of the test names, so they must be unique
                             // and consist of letters and digits, without spaces.
                             return std::string(info.param.name);
                         });
