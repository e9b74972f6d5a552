// The rows of the track list after random tree edits: equal to the tree, and the rows that
// stay keep their expansion and selection, since rows are inserted, removed and moved, never
// reset.
#include "app/shell/tracklist/TrackTreeModel.h"

#include <random>
#include <set>

#include <QAbstractItemModelTester>
#include <QTreeView>

#include "app/document/bus/CommandWork.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/treecommands/ReverseTracks.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "app/shell/uitest/tests/TrackListFixture.h"

using namespace TreeOutline;

// Makes random edits through the document's own commands and keeps the means for it: the
// generator, the answers to questions and the work object that reversal needs.
class TrackTreeModelTest : public ShellTest
{
protected:
    static TrackTreeHolder& Holder() { return TrackTreeHolder::Instance(); }
    static TracksStateHolderImpl& State() { return TracksStateHolderImpl::Instance(); }

    // The type is an int because callers loop over lists of enumerators; it is cast back for the
    // reader.
    std::vector<int> All(int type) const
    {
        std::vector<int> ids;
        Holder().GetReader()->GetIds(static_cast<TrackTreeElemI::Type>(type), ids);
        return ids;
    }
    // The list must not be empty: size() - 1 would wrap around to a huge upper bound. The callers
    // check this or pass lists that hold at least one file.
    int Pick(const std::vector<int>& ids)
    {
        return ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(random)];
    }
    void OpenRandomFile()
    {
        // One to three folders with zero to three segments each, so empty folders occur too.
        std::vector<Folder> folders(1 + random() % 3);
        double start = 0;
        for (Folder& folder : folders) {
            const int segments = static_cast<int>(random() % 4);
            for (int s = 0; s < segments; ++s) {
                std::vector<double> seconds;
                // Six points cover 50 s and the next segment starts 1000 s later, so the segments
                // of a file never overlap in time.
                for (int i = 0; i < 6; ++i)
                    seconds.push_back(start + 10 * i);
                start += 1000;
                folder.segments.push_back(Walk(seconds, 11 + 0.01 * s));
            }
        }
        Open(folders);
    }
    // One random command of the document; the bus tells the change through event 0.
    int RandomEdit()
    {
        const std::vector<int> files = All(TrackTreeElemI::FILE);
        const std::vector<int> segments = All(TrackTreeElemI::SEGMENT);
        // Without a file only opening one is possible; the other kinds pick from the files or
        // their parts.
        const int kind = files.empty() ? 0 : static_cast<int>(random() % 5);
        switch (kind) {
            case 0:
                OpenRandomFile();
                break;
            case 1: {
                // Segments, folders and files are all candidates, so a removal can take a single
                // row or a whole branch.
                std::vector<int> nodes = segments;
                for (int type : {TrackTreeElemI::FOLDER, TrackTreeElemI::FILE})
                    for (int id : All(type))
                        nodes.push_back(id);
                TrackTreeEdits::RemoveTracksFromTree({Pick(nodes)});
                break;
            }
            case 2:
                if (!segments.empty())
                    TrackTreeEdits::SplitSegmentAtPoint(Pick(segments), 2);
                break;
            case 3: {
                if (segments.empty())
                    break;
                const int first = Pick(segments);
                const int next =
                    TrackTreeAlg(Holder().GetReader().get()).GetAdjacentSegment(first, 1);
                // A result that is not positive means there is no next segment to join with, and
                // the step then changes nothing.
                if (next > 0)
                    TrackTreeEdits::JoinSelectedSegments({first, next}, ui);
                break;
            }
            default: {
                const int file = Pick(files);
                // The reversal works on the active tracks, so the picked file is made active
                // first. This changes the tracks state, not the selection of the test's own view.
                State().SetActiveTracks({file}, file);
                ReverseSelectedTracks(work);
                break;
            }
        }
        return kind;
    }

    // A fixed seed repeats the same edits on each run, so the step number in a failure can be
    // reached again.
    std::mt19937 random{20121};
    // Takes the place of the base fixture's member of the same name within this class, since
    // joining needs these answers.
    AnsweringUi ui;
    CommandWork work{BackgroundWork::Instance()};
};

TEST_F(TrackTreeModelTest, RandomEditsKeepRowsEqualToTheTreeAndUntouchedRowsAsTheyWere)
{
    TrackTreeModel model(Holder(), State().GetTracksState(), State().GetTrackColors());
    // Checks the model's signals and indexes on each change and aborts at the first broken rule,
    // which finds errors the comparison of final rows would miss.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    // The model follows every tree change, as the list does; the bus keeps the handler, so it
    // looks at the model only while the test runs.
    static TrackTreeModel* following = nullptr;
    following = &model;
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::TREE_CHANGED},
            [] {
                const auto change = GEventManagerImpl::Instance().GetEventData();
                if (!following || !change)
                    return;
                std::vector<int> removed;
                change->GetRemovedIds(removed);
                // The ids of removed nodes are passed along, since the tree no longer contains
                // them when the event arrives.
                following->Sync(removed);
            },
            1);
        return true;
    }();
    (void)subscribed;

    for (int step = 0; step < 300 && !HasFatalFailure(); ++step) {
        SCOPED_TRACE(step);
        // Expand and select some rows, then remember every row's state by id.
        std::vector<int> ids;
        for (int type : {TrackTreeElemI::FILE, TrackTreeElemI::FOLDER, TrackTreeElemI::SEGMENT})
            for (int id : All(type))
                ids.push_back(id);
        QItemSelection toggled;
        for (int id : ids) {
            const QModelIndex row = model.IndexOf(id);
            if (random() % 3 == 0)
                view.setExpanded(row, !view.isExpanded(row));
            // The range spans all columns, because a row counts as selected only when each of its
            // cells is.
            if (random() % 4 == 0)
                toggled.select(row, row.sibling(row.row(), TrackTreeModel::COLUMN_COUNT - 1));
        }
        view.selectionModel()->select(toggled, QItemSelectionModel::Toggle);
        // The states are read back from the view instead of being derived from the random choices,
        // as expanding a row without children need not have an effect.
        std::map<int, bool> expanded;
        std::set<int> selected;
        for (int id : ids) {
            const QModelIndex row = model.IndexOf(id);
            expanded[id] = view.isExpanded(row);
            if (view.selectionModel()->isRowSelected(row.row(), row.parent()))
                selected.insert(id);
        }
        // The edit itself happens inside this message: RandomEdit runs after the states are saved
        // and before the comparison, and its kind is added to any failure.
        SCOPED_TRACE(testing::Message() << "edit " << RandomEdit());
        ExpectModelEqualsTree(model);
        for (const auto& entry : expanded) {
            const QModelIndex row = model.IndexOf(entry.first);
            // A row the edit removed has no state to compare.
            if (!row.isValid())
                continue;
            // Expansion is compared both ways. Selection is checked only for rows that had it, so
            // a row may become selected but never lose it.
            EXPECT_EQ(view.isExpanded(row), entry.second) << entry.first;
            if (selected.count(entry.first))
                EXPECT_TRUE(view.selectionModel()->isRowSelected(row.row(), row.parent()))
                    << entry.first;
        }
    }
    // The model is a local variable and the handler lives on, so the pointer is cleared before the
    // model is destroyed.
    following = nullptr;
}
