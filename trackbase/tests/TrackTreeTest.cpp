/*
 * Checks the tree through its three interfaces: elements are added through the creator, changed or
 * removed through the editor and read back through the reader. All three work on one shared tree,
 * so a change made through one shows at once in the others. The tests start from an empty tree and
 * build the few elements they need. They pin down how ids are given out, where a new child is
 * placed, what a removal leaves behind and how calls with unknown ids fail.
 */
#include <gtest/gtest.h>

#include "trackbase/TrackTree.h"

namespace {

TrackInfo::Folder FolderNamed(const std::wstring& name)
{
    TrackInfo::Folder folder;
    folder.name = name;
    return folder;
}

TrackInfo::Segment SegmentNamed(const std::wstring& name)
{
    TrackInfo::Segment segment;
    segment.name = name;
    return segment;
}

// The element is used without a null check, so id must be in the tree; after a removal, ask for
// the children of the parent that remains.
std::vector<int> ChildrenOf(const TrackTreeReaderI& reader, int id)
{
    std::vector<int> children{-99};  // replaced, not appended to
    reader.GetElem(id)->GetChildIds(children);
    return children;
}

class TrackTreeTest : public ::testing::Test
{
protected:
    // The tree comes first because the three interface pointers are taken from it while the
    // members are initialised.
    TrackTree tree;
    boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    boost::shared_ptr<const TrackTreeReaderI> reader = tree.GetReader();
    boost::shared_ptr<TrackTreeEditorI> editor = tree.GetEditor();
};

}  // namespace

TEST_F(TrackTreeTest, NewTreeHoldsOnlyTheRoot)
{
    const TrackTreeElemI* root = reader->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, reader->GetElem(0));
    EXPECT_EQ(root->GetId(), 0);
    // The root has the folder type but is no folder to the queries: IsFolder(0) is false and the
    // folder count leaves it out. Code that tests the type directly has to treat id 0 apart.
    EXPECT_EQ(root->GetType(), TrackTreeElemI::FOLDER);
    EXPECT_EQ(root->GetParentId(), -1);
    EXPECT_EQ(root->GetRootId(), 0);
    EXPECT_TRUE(ChildrenOf(*reader, 0).empty());
    EXPECT_FALSE(reader->IsFolder(0));
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::FOLDER), 0);
    EXPECT_EQ(reader->GetNode(0), TrackInfo::Node());
    EXPECT_EQ(reader->GetElem(1), nullptr);
}

TEST_F(TrackTreeTest, IdsComeFromOneCounterAndAreNeverReused)
{
    TrackInfo::WholeFile file;
    file.name = L"walk.gpx";
    EXPECT_EQ(creator->AddFile(file), 1);
    EXPECT_EQ(creator->AddFolder(FolderNamed(L"track"), 1, -1), 2);
    EXPECT_EQ(creator->AddSegment(SegmentNamed(L"seg"), 2, -1), 3);
    // Id 3 is not free again after this: the next segment gets 4 and the next file 5, so a stale
    // id cannot come to mean another element.
    editor->RemoveElem(3);
    EXPECT_EQ(creator->AddSegment(SegmentNamed(L"seg"), 2, -1), 4);
    EXPECT_EQ(creator->AddFile(file), 5);
    // Files become children of the root, in the order they were added.
    EXPECT_EQ(ChildrenOf(*reader, 0), (std::vector<int>{1, 5}));
    EXPECT_EQ(reader->GetElem(4)->GetParentId(), 2);
    EXPECT_EQ(reader->GetElem(4)->GetType(), TrackTreeElemI::SEGMENT);
    EXPECT_EQ(reader->GetElem(1)->GetType(), TrackTreeElemI::FILE);
}

TEST_F(TrackTreeTest, BeforeIdPlacesTheNewChild)
{
    const int file = creator->AddFile({});
    const int first = creator->AddSegment({}, file, -1);
    const int last = creator->AddSegment({}, file, -1);
    struct Row
    {
        int beforeId;
        size_t expectedPosition;
    };
    // Each row adds one segment to the same file; positions are those at the time of adding.
    const Row rows[] = {{last, 1}, {first, 0}, {0, 4}, {-1, 5}, {999, 6}, {file, 7}};
    // The list starts as first, last. The first row lands between them at 1, the second at the
    // front at 0, making four children. The remaining ids are not children of this file, so those
    // segments go to the end at 4, 5, 6 and 7. The rows depend on each other and cannot be
    // reordered.
    for (const Row& row : rows) {
        const int id = creator->AddSegment({}, file, row.beforeId);
        const std::vector<int> children = ChildrenOf(*reader, file);
        // Stops before the index below could run past the end of the list.
        ASSERT_LT(row.expectedPosition, children.size()) << "before " << row.beforeId;
        EXPECT_EQ(children[row.expectedPosition], id) << "before " << row.beforeId;
    }
}

TEST_F(TrackTreeTest, RemovingAFolderLeavesItsSegments)
{
    const int file = creator->AddFile({});
    const int folder = creator->AddFolder(FolderNamed(L"f"), file, -1);
    const int segment = creator->AddSegment(SegmentNamed(L"s"), folder, -1);
    // Only the folder itself goes, along with its entry in the file's child list. Its segment
    // stays, still naming the removed folder as parent, so a caller who wants the whole subtree
    // gone has to remove the descendants too.
    editor->RemoveElem(folder);
    EXPECT_EQ(reader->GetElem(folder), nullptr);
    EXPECT_FALSE(reader->IsFolder(folder));
    EXPECT_TRUE(ChildrenOf(*reader, file).empty());
    EXPECT_TRUE(reader->IsSegment(segment));
    ASSERT_NE(reader->GetElem(segment), nullptr);
    EXPECT_EQ(reader->GetElem(segment)->GetParentId(), folder);
    // Removing the folder does not bring its lower number back into use.
    EXPECT_GT(creator->AddFolder({}, file, -1), segment);
}

TEST_F(TrackTreeTest, MovingASegmentMeansRemoveAndAddUnderANewId)
{
    // The tree has no re-parenting: a segment moves by being added anew and removed.
    const int file = creator->AddFile({});
    const int from = creator->AddFolder({}, file, -1);
    const int to = creator->AddFolder({}, file, -1);
    const int segment = creator->AddSegment(SegmentNamed(L"s"), from, -1);
    const int sibling = creator->AddSegment({}, to, -1);
    TrackInfo::Segment record;
    // The record is a copy, so it stays usable after the original segment is removed.
    ASSERT_TRUE(reader->GetSegment(segment, record));
    const int moved = creator->AddSegment(record, to, sibling);
    editor->RemoveElem(segment);
    EXPECT_TRUE(ChildrenOf(*reader, from).empty());
    // The moved segment has the higher id but stands first, because it was placed before its
    // sibling: child order follows placement, not ids. Whoever kept the old id has to switch to
    // the new one.
    EXPECT_EQ(ChildrenOf(*reader, to), (std::vector<int>{moved, sibling}));
    EXPECT_EQ(reader->GetNode(moved).name, L"s");
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::SEGMENT), 2);
}

TEST_F(TrackTreeTest, RemovingTheRootOrAnUnknownIdDoesNothing)
{
    const int file = creator->AddFile({});
    editor->RemoveElem(0);
    editor->RemoveElem(42);
    editor->RemoveElem(-1);
    ASSERT_NE(reader->GetRoot(), nullptr);
    EXPECT_EQ(ChildrenOf(*reader, 0), (std::vector<int>{file}));
    // The ignored removals leave the counter alone too, so the next file gets the very next
    // number.
    EXPECT_EQ(creator->AddFile({}), file + 1);
}

TEST_F(TrackTreeTest, AddingUnderAnUnknownParentAddsNothing)
{
    const int file = creator->AddFile({});
    // An unknown parent is refused with -1, and the refused calls use up no id: the folder added
    // at the end gets the number right after the file.
    EXPECT_EQ(creator->AddFolder({}, 77, -1), -1);
    EXPECT_EQ(creator->AddSegment({}, 77, -1), -1);
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::FOLDER), 0);
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::SEGMENT), 0);
    EXPECT_EQ(creator->AddFolder({}, file, -1), file + 1);
}

TEST_F(TrackTreeTest, NegativeParentMakesAnElementOutsideTheChildLists)
{
    // A negative parent is not an error, unlike an unknown positive one. The element can be found
    // by its id but hangs in no child list, so a walk from the root misses it.
    const int loose = creator->AddSegment(SegmentNamed(L"loose"), -1, -1);
    ASSERT_NE(reader->GetElem(loose), nullptr);
    EXPECT_EQ(reader->GetElem(loose)->GetParentId(), -1);
    EXPECT_TRUE(ChildrenOf(*reader, 0).empty());
    EXPECT_TRUE(reader->IsSegment(loose));
}

TEST_F(TrackTreeTest, RecordsAreFoundByKindAndCopiedWhole)
{
    TrackInfo::WholeFile file;
    file.name = L"walk.gpx";
    file.desc = L"morning";
    file.links = {{L"home", L"", L"http://h"}};
    const int fileId = creator->AddFile(file);
    TrackInfo::Folder folder = FolderNamed(L"track");
    folder.desc = L"kept";
    const int folderId = creator->AddFolder(folder, fileId, -1);
    TrackInfo::Segment segment = SegmentNamed(L"seg");
    segment.extra = L"x";
    const int segmentId = creator->AddSegment(segment, folderId, -1);

    TrackInfo::WholeFile fileOut;
    TrackInfo::Folder folderOut;
    TrackInfo::Segment segmentOut;
    EXPECT_TRUE(reader->GetFile(fileId, fileOut));
    // Comparing whole records also covers the fields not checked one by one, such as the links.
    EXPECT_EQ(fileOut, file);
    EXPECT_TRUE(reader->GetFolder(folderId, folderOut));
    EXPECT_EQ(folderOut, folder);
    EXPECT_TRUE(reader->GetSegment(segmentId, segmentOut));
    EXPECT_EQ(segmentOut, segment);

    // A lookup under the wrong kind returns false and leaves the caller's record untouched, so the
    // old name must still be there.
    segmentOut.name = L"unchanged";
    EXPECT_FALSE(reader->GetSegment(folderId, segmentOut));
    EXPECT_EQ(segmentOut.name, L"unchanged");
    EXPECT_FALSE(reader->GetFile(segmentId, fileOut));
    EXPECT_FALSE(reader->GetFolder(fileId, folderOut));

    // GetNode needs no kind: it gives the common part of a file, folder or segment alike.
    EXPECT_EQ(reader->GetNode(fileId).desc, L"morning");
    EXPECT_EQ(reader->GetNode(folderId).name, L"track");
    EXPECT_EQ(reader->GetNode(segmentId).name, L"seg");
    EXPECT_TRUE(reader->IsFile(fileId) && reader->IsFolder(folderId) &&
                reader->IsSegment(segmentId));
    EXPECT_FALSE(reader->IsFile(folderId) || reader->IsFolder(segmentId) ||
                 reader->IsSegment(fileId));
}

TEST_F(TrackTreeTest, CountsAndIdsByType)
{
    const int file = creator->AddFile({});
    const int folderA = creator->AddFolder({}, file, -1);
    const int segment = creator->AddSegment({}, folderA, -1);
    // This folder is placed before folderA in the file, yet GetIds below lists folderA first: ids
    // come in rising order, not in child order.
    const int folderB = creator->AddFolder({}, file, folderA);
    std::vector<int> ids{-5};
    reader->GetIds(TrackTreeElemI::FOLDER, ids);
    EXPECT_EQ(ids, (std::vector<int>{folderA, folderB}));
    reader->GetIds(TrackTreeElemI::SEGMENT, ids);
    EXPECT_EQ(ids, (std::vector<int>{segment}));
    reader->GetIds(TrackTreeElemI::FILE, ids);
    EXPECT_EQ(ids, (std::vector<int>{file}));
    // A type value without elements of its own still clears the list, so the file id from the call
    // before does not linger.
    reader->GetIds(static_cast<TrackTreeElemI::Type>(7), ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::FOLDER), 2);
    EXPECT_EQ(reader->GetCount(static_cast<TrackTreeElemI::Type>(-1)), 0);
}

TEST_F(TrackTreeTest, SetNodeInfoKeepsTheRestOfTheRecord)
{
    const int file = creator->AddFile({});
    TrackInfo::Folder folder = FolderNamed(L"old");
    folder.desc = L"desc";
    const int folderId = creator->AddFolder(folder, file, -1);
    // Only the name and the flag are written; the description set above has to survive.
    editor->SetNodeInfo(folderId, L"new", true);
    TrackInfo::Folder out;
    ASSERT_TRUE(reader->GetFolder(folderId, out));
    EXPECT_EQ(out.name, L"new");
    EXPECT_TRUE(out.flag);
    EXPECT_EQ(out.desc, L"desc");
    editor->SetNodeInfo(999, L"ghost", true);  // nothing to change, nothing added
    EXPECT_EQ(reader->GetElem(999), nullptr);
    // An unknown id gives a default node, the same answer as for the root of a new tree, so
    // GetNode cannot tell whether an element exists.
    EXPECT_EQ(reader->GetNode(999), TrackInfo::Node());
}

TEST(TrackTree, CopiesAndInterfacePointersShareOneTree)
{
    boost::shared_ptr<const TrackTreeReaderI> reader;
    {
        TrackTree tree;
        // Copying a TrackTree makes a second handle to the same tree, so the file added through
        // copy is seen by the reader taken from tree.
        TrackTree copy = tree;
        reader = tree.GetReader();
        copy.GetCreator()->AddFile({});
    }
    // The tree outlives its handles while an interface pointer holds it.
    EXPECT_TRUE(reader->IsFile(1));
    TrackTree a;
    TrackTree b;
    // Assignment shares as well: b lets go of its own tree and from here sees whatever is added
    // through a.
    b = a;
    a.GetCreator()->AddFile({});
    EXPECT_EQ(b.GetReader()->GetCount(TrackTreeElemI::FILE), 1);
}
