/*
 * Checks how a record of tree changes is written, published and read. Ids go in through a
 * recorder, and PublishTreeChange completes the record by the tree as it stands at that moment, so
 * the tree has to be edited before publishing. A published record names the ancestors of changed
 * nodes too, with the changed and removed ids ascending and the added ones in the order they were
 * recorded.
 */
#include "app/document/tests/DocumentFixtures.h"

using namespace DocumentFixtures;

namespace {

struct Changes
{
    std::vector<int> added, removed, changed;
};

// The ids go into a new, empty Changes each time, so nothing from an earlier record mixes in.
Changes Read(const TrackTreeChangesI& record)
{
    Changes changes;
    record.GetAddedIds(changes.added);
    record.GetRemovedIds(changes.removed);
    record.GetChangedIds(changes.changed);
    return changes;
}

}  // namespace

TEST(TrackTreeChanges, ARemovedSegmentPublishesItsFolderAndFile)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile merged = Merge(holder, *source);
    const int segment = merged.segments[1];
    const int folder = merged.folders[0];
    const auto record = CreateTreeChange();
    const boost::shared_ptr<TrackTreeChangeRecorderI> recorder = GetTreeChangeRecorder(record);
    // The segment is recorded as changed and then removed as well. It must come out as removed and
    // no longer as changed.
    recorder->AddChangedIds({folder, segment});
    std::vector<int> removed;
    holder.RemoveNode(segment, removed);
    recorder->AddRemovedIds(removed);
    const Changes changes = Read(*PublishTreeChange(record, *holder.GetReader()));
    EXPECT_EQ(changes.removed, std::vector<int>{segment});
    // The file was never recorded; it comes in as the parent of the changed folder.
    EXPECT_EQ(changes.changed, (std::vector<int>{merged.file, folder}));
    EXPECT_TRUE(changes.added.empty());
}

TEST(TrackTreeChanges, AChangedSegmentPublishesItsAncestorsAscending)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile merged = Merge(holder, *source);
    const auto record = CreateTreeChange();
    const boost::shared_ptr<TrackTreeChangeRecorderI> recorder = GetTreeChangeRecorder(record);
    recorder->AddChangedId(merged.segments[3]);
    // 0 names no node and is dropped from the published list.
    recorder->AddChangedId(0);
    recorder->AddChangedId(merged.segments[2]);
    // Removed ids are sorted but not made unique, so 9 stays twice.
    recorder->AddRemovedIds({9, 4, 9});
    recorder->AddAddedIds({30, 20});
    recorder->AddAddedId(25);
    const Changes changes = Read(*PublishTreeChange(record, *holder.GetReader()));
    // Recorded as segment 3 and then 2, published in ascending order. Their common folder and file
    // appear once each.
    EXPECT_EQ(changes.changed, (std::vector<int>{merged.file, merged.folders[1], merged.segments[2],
                                                 merged.segments[3]}));
    EXPECT_EQ(changes.removed, (std::vector<int>{4, 9, 9}));
    EXPECT_EQ(changes.added, (std::vector<int>{30, 20, 25}));
}

TEST(TrackTreeChanges, OnlyAFileAdditionHasAFocus)
{
    const auto plain = CreateTreeChange();
    EXPECT_FALSE(plain->HasFocusId());
    EXPECT_EQ(plain->GetFocusId(), -1);
    // Setting 0 counts as having no focus. The recorder writes into the record it was taken from,
    // so the effect can be read from plain itself.
    GetTreeChangeRecorder(plain)->SetFocusId(0);
    EXPECT_FALSE(plain->HasFocusId());

    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile merged = Merge(holder, *source);
    const auto opened = CreateTreeChange();
    GetTreeChangeRecorder(opened)->AddAddedIds(merged.all);
    GetTreeChangeRecorder(opened)->SetFocusId(merged.file);
    const boost::shared_ptr<TrackTreeChangesI> published =
        PublishTreeChange(opened, *holder.GetReader());
    EXPECT_TRUE(published->HasFocusId());
    EXPECT_EQ(published->GetFocusId(), merged.file);
    EXPECT_EQ(Read(*published).added, merged.all);
}
