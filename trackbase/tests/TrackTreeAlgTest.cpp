/*
 * Checks the queries of TrackTreeAlg against a small tree of two files that SetUp builds anew for
 * each test. Expected results are literal ids, which hold because elements are numbered from 1 in
 * the order they are added. Tests that need another shape add or remove elements afterwards, and
 * alg sees the change since it reads through the same tree. Id 0 is the root, and 99 is an id that
 * the tree does not hold.
 */
#include <gtest/gtest.h>

#include "trackbase/TrackTree.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

using Ids = std::vector<int>;

// The shape a GPX file loads into, ids in creation order:
//   file 1 "walk.gpx": folder 2 (segments 3, 4), folder 5 (segment 6)
//   file 7 "ride.gpx": folder 8 (segment 9)
class TrackTreeAlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto creator = tree.GetCreator();
        // Each id is asserted because the tests below spell these numbers out; a failed assert
        // here keeps the test body from running on a wrong tree.
        ASSERT_EQ(creator->AddFile({}), 1);
        ASSERT_EQ(creator->AddFolder({}, 1, -1), 2);
        ASSERT_EQ(creator->AddSegment({}, 2, -1), 3);
        ASSERT_EQ(creator->AddSegment({}, 2, -1), 4);
        ASSERT_EQ(creator->AddFolder({}, 1, -1), 5);
        ASSERT_EQ(creator->AddSegment({}, 5, -1), 6);
        ASSERT_EQ(creator->AddFile({}), 7);
        ASSERT_EQ(creator->AddFolder({}, 7, -1), 8);
        ASSERT_EQ(creator->AddSegment({}, 8, -1), 9);
    }

    // Declaration order matters: reader comes from tree, and alg gets only a raw pointer, so
    // reader must be set before alg and outlive it.
    TrackTree tree;
    boost::shared_ptr<const TrackTreeReaderI> reader = tree.GetReader();
    TrackTreeAlg alg{reader.get()};
};

Ids Descendants(const TrackTreeAlg& alg, int id)
{
    Ids out;
    alg.GetDescendantsIds(id, out);
    return out;
}

}  // namespace

TEST_F(TrackTreeAlgTest, ParentAndChildren)
{
    EXPECT_EQ(alg.GetParent(3), 2);
    EXPECT_EQ(alg.GetParent(2), 1);
    EXPECT_EQ(alg.GetParent(1), 0);
    // The root and an unknown id answer 0 just as a file does, so 0 does not prove that the id
    // exists.
    EXPECT_EQ(alg.GetParent(0), 0);
    EXPECT_EQ(alg.GetParent(99), 0);
    EXPECT_EQ(alg.GetChildIds(1), (Ids{2, 5}));
    EXPECT_EQ(alg.GetChildIds(0), (Ids{1, 7}));
    EXPECT_TRUE(alg.GetChildIds(99).empty());
    Ids out{42};
    // An unknown id leaves the list as it was, 42 included, while a known one replaces the
    // content.
    alg.GetChildIds(99, out);
    EXPECT_EQ(out, Ids{42});
    alg.GetChildIds(2, out);
    EXPECT_EQ(out, (Ids{3, 4}));
}

TEST_F(TrackTreeAlgTest, FileIds)
{
    const std::pair<int, int> rows[] = {{1, 1}, {2, 1}, {6, 1}, {9, 7}, {0, 0}, {99, 0}};
    for (auto [id, file] : rows)
        EXPECT_EQ(alg.GetFileId(id), file) << id;
    // Files are merged into a sorted list without repeats: 3, 6 and 1 all give 1, 9 gives 7 and
    // the unknown 99 gives 0.
    EXPECT_EQ(alg.GetParentFileIds({9, 3, 6, 99, 1}), (Ids{0, 1, 7}));
}

TEST_F(TrackTreeAlgTest, Parentage)
{
    Ids out{100};
    // For a single id the ancestors are appended nearest first, without the root: 3 adds 2, then
    // 1.
    EXPECT_TRUE(alg.GetParentage(3, out));
    EXPECT_EQ(out, (Ids{100, 2, 1}));
    out.clear();
    // The root and a file have no ancestors to list, yet they succeed; false is kept for a chain
    // that cannot be followed.
    EXPECT_TRUE(alg.GetParentage(0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(alg.GetParentage(1, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(alg.GetParentage(99, out));
    // The form for several ids sorts and drops repeats: 9 gives 8 and 7, while 3 and 4 share 2 and
    // 1.
    alg.GetParentage(Ids{9, 3, 4}, out);
    EXPECT_EQ(out, (Ids{1, 2, 7, 8}));
}

TEST_F(TrackTreeAlgTest, ParentageFailsWhereTheChainBreaks)
{
    // Segment 3 stays in the tree and still names 2 as its parent. The walk notes 2 before finding
    // it gone, so a failed call can leave part of the chain in the output.
    tree.GetEditor()->RemoveElem(2);
    Ids out;
    EXPECT_FALSE(alg.GetParentage(3, out));
    EXPECT_EQ(out, Ids{2});
    EXPECT_EQ(alg.GetFileId(3), 0);
    EXPECT_EQ(alg.GetNearestParent(3, 4), 0);
}

TEST_F(TrackTreeAlgTest, Descendants)
{
    // Direct children come before grandchildren here, and the start id is not part of its own
    // descendants.
    EXPECT_EQ(Descendants(alg, 1), (Ids{2, 5, 3, 4, 6}));
    EXPECT_EQ(Descendants(alg, 3), Ids{});
    EXPECT_EQ(Descendants(alg, 99), Ids{});
    Ids structure;
    alg.GetIdsStructure(1, structure);
    EXPECT_EQ(structure, Descendants(alg, 1));
    Ids out{9};
    // The 9 already in the list and the 9 found below 8 become one entry. Id 5 appears because it
    // lies below 1, not because it was asked for; 1 and 8 stay out.
    alg.GetDescendantsIds(Ids{5, 1, 8}, out);
    EXPECT_EQ(out, (Ids{2, 3, 4, 5, 6, 9}));
}

TEST_F(TrackTreeAlgTest, AllDescendantsInPreOrder)
{
    std::vector<TrackTreeElemShort> out;
    // Unlike GetDescendantsIds, this includes the start element and lists a folder's segments
    // before the next folder.
    ASSERT_TRUE(alg.GetAllDescendants(1, out));
    Ids ids;
    for (const TrackTreeElemShort& e : out)
        ids.push_back(e.id);
    EXPECT_EQ(ids, (Ids{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(out[0].type, TrackTreeElemI::FILE);
    EXPECT_EQ(out[0].parentId, 0);
    EXPECT_EQ(out[1].type, TrackTreeElemI::FOLDER);
    EXPECT_EQ(out[2].type, TrackTreeElemI::SEGMENT);
    EXPECT_EQ(out[2].parentId, 2);
    EXPECT_FALSE(alg.GetAllDescendants(99, out));
}

TEST_F(TrackTreeAlgTest, Subsegments)
{
    Ids out;
    alg.GetSubsegmentIds(1, out);
    EXPECT_EQ(out, (Ids{3, 4, 6}));
    // A segment counts as its own subsegment, so 4 is added a second time; the single-id form does
    // not look for repeats.
    alg.GetSubsegmentIds(4, out);
    EXPECT_EQ(out, (Ids{3, 4, 6, 4}));  // appended, not sorted
    alg.GetSubsegmentIds(99, out);
    EXPECT_EQ(out.size(), 4u);
    Ids sorted;
    // Here 5 and 6 both lead to segment 6, which is listed once, and the unknown id adds nothing.
    alg.GetSubsegmentIds(Ids{8, 5, 6, 99}, sorted);
    EXPECT_EQ(sorted, (Ids{6, 9}));
}

TEST_F(TrackTreeAlgTest, FolderIdsAndAllTids)
{
    Ids out;
    // The direct parents are collected once each: 2 for segments 3 and 4, 5 for segment 6, and
    // file 1 for folder 2.
    alg.GetFolderIds(Ids{3, 4, 6, 2, 0, 99}, out);
    EXPECT_EQ(out, (Ids{0, 1, 2, 5}));
    const int loose = tree.GetCreator()->AddSegment({}, -1, -1);
    Ids none;
    alg.GetFolderIds(Ids{loose}, none);
    EXPECT_TRUE(none.empty());
    // Segments come first, then folders, then files, with ids rising within each kind. The loose
    // segment is included although no child list leads to it.
    EXPECT_EQ(alg.GetAllTids(), (Ids{3, 4, 6, 9, loose, 2, 5, 8, 1, 7}));
}

TEST_F(TrackTreeAlgTest, Adults)
{
    EXPECT_EQ(alg.GetAdults({2, 3, 6}), (Ids{2, 6}));
    // An id is dropped when an ancestor is also in the input: 6 and 3 fall under file 1, and the
    // repeated 9 stays once.
    EXPECT_EQ(alg.GetAdults({6, 1, 9, 3, 9}), (Ids{1, 9}));
    EXPECT_EQ(alg.GetAdults({}), Ids{});
}

TEST_F(TrackTreeAlgTest, Relations)
{
    struct Row
    {
        int a, b;
        TrackTreeAlg::RELATION relation;
    };
    // Siblings share a direct parent, so the two files are siblings under the root, while 3 and 6,
    // which share only file 1, are unrelated. Equal ids are the same even when the tree lacks
    // them.
    const Row rows[] = {
        {1, 3, TrackTreeAlg::FIRST_IS_ANCESTOR}, {3, 1, TrackTreeAlg::SECOND_IS_ANCESTOR},
        {3, 4, TrackTreeAlg::SIBLINGS},          {2, 5, TrackTreeAlg::SIBLINGS},
        {1, 7, TrackTreeAlg::SIBLINGS},          {3, 6, TrackTreeAlg::UNRELATED},
        {3, 9, TrackTreeAlg::UNRELATED},         {3, 3, TrackTreeAlg::SAME},
        {3, 99, TrackTreeAlg::UNRELATED},        {99, 99, TrackTreeAlg::SAME},
    };
    for (const Row& row : rows)
        EXPECT_EQ(alg.GetRelation(row.a, row.b), row.relation) << row.a << " " << row.b;
}

TEST_F(TrackTreeAlgTest, NearestParent)
{
    EXPECT_EQ(alg.GetNearestParent(3, 6), 1);
    EXPECT_EQ(alg.GetNearestParent(3, 4), 2);
    // An element counts as its own candidate: 2 is the answer for itself and its segment 4.
    // Elements of different files meet only at the root, hence 0.
    EXPECT_EQ(alg.GetNearestParent(2, 4), 2);
    EXPECT_EQ(alg.GetNearestParent(3, 9), 0);
    EXPECT_EQ(alg.GetNearestParent(3, 99), 0);
    EXPECT_EQ(alg.GetNearestParent(5, 5), 5);
}

TEST_F(TrackTreeAlgTest, AdjacentElements)
{
    struct Row
    {
        int id, direction, segment, folder, sibling;
    };
    // Only a positive direction goes forward; 0 and negative values go back by one, whatever their
    // size. Segments step across folders, so 4 leads to 6, but not into the next file. The sibling
    // column follows the element's own kind, and a file has no neighbour.
    const Row rows[] = {
        {4, 1, 6, -1, 6},   {3, 0, -1, -1, -1},  {6, -3, 4, -1, 4},  {6, 1, -1, -1, -1},
        {9, 1, -1, -1, -1}, {2, 1, -1, 5, 5},    {5, 1, -1, -1, -1}, {5, 0, -1, 2, 2},
        {1, 1, -1, -1, -1}, {99, 1, -1, -1, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(alg.GetAdjacentSegment(row.id, row.direction), row.segment) << row.id;
        EXPECT_EQ(alg.GetAdjacentFolder(row.id, row.direction), row.folder) << row.id;
        EXPECT_EQ(alg.GetAdjacentSibling(row.id, row.direction), row.sibling) << row.id;
    }
}

TEST_F(TrackTreeAlgTest, AdjacentFolderOnlyAmongTheFilesChildren)
{
    const int nested = tree.GetCreator()->AddFolder({}, 2, -1);
    // The new folder lies inside folder 2, so it has no place among the file's direct children to
    // step from, although 2 and 5 are there.
    EXPECT_EQ(alg.GetAdjacentFolder(nested, 1), -1);
    EXPECT_EQ(alg.GetAdjacentFolder(nested, 0), -1);
}

TEST_F(TrackTreeAlgTest, PartsOfASelection)
{
    struct Row
    {
        Ids selection, files, folders, segments;
    };
    // A file covers its folders and segments, and a folder its segments. Folders and segments come
    // out sorted, as 8, 2 gives 2, 8, and unknown ids are dropped.
    const Row rows[] = {
        {{1, 3, 2}, {1}, {}, {}},       {{3, 5}, {}, {5}, {3}}, {{6, 3, 4, 99}, {}, {}, {3, 4, 6}},
        {{7, 1, 7, 9}, {7, 1}, {}, {}},  // a repeated file is listed once, in input order
        {{8, 2, 4}, {}, {2, 8}, {}},
    };
    for (const Row& row : rows) {
        TrackParts parts;
        alg.GetParts(row.selection, parts);
        EXPECT_EQ(parts.files, row.files);
        EXPECT_EQ(parts.folders, row.folders);
        EXPECT_EQ(parts.segments, row.segments);
    }
}

TEST_F(TrackTreeAlgTest, PartsSkipEverythingBelowASelectedAncestor)
{
    // Folders nested deeper than the loaders make them: any selected ancestor covers a node.
    auto creator = tree.GetCreator();
    const int inner = creator->AddFolder({}, 5, -1);
    const int deepSegment = creator->AddSegment({}, inner, -1);
    const int innermost = creator->AddFolder({}, inner, -1);
    TrackParts parts;
    // The folder between 5 and the two deep elements is not selected, so looking at direct parents
    // alone would let both through.
    alg.GetParts({5, deepSegment, innermost}, parts);
    EXPECT_EQ(parts.folders, Ids{5});
    EXPECT_TRUE(parts.segments.empty());
    TrackParts underFile;
    alg.GetParts({1, deepSegment, innermost}, underFile);
    EXPECT_EQ(underFile.files, Ids{1});
    EXPECT_TRUE(underFile.folders.empty());
    EXPECT_TRUE(underFile.segments.empty());
}

TEST_F(TrackTreeAlgTest, PartsAppendToWhatTheRecordHolds)
{
    TrackParts parts;
    parts.files = {7};
    parts.segments = {42};
    // File 7 is already held and is not added again, and 3 is covered by file 1. The old 42
    // survives, so a caller wanting only the new selection must start with an empty record.
    alg.GetParts({7, 1, 3}, parts);
    EXPECT_EQ(parts.files, (Ids{7, 1}));
    EXPECT_EQ(parts.segments, Ids{42});
}
