// The track list following the tree commands, and its rename, locate, delete and menu.
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "app/document/bus/FrameTick.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "app/shell/tracklist/TrkList.h"
#include "app/shell/tracklist/TrkListCells.h"
#include "app/shell/tracklist/TrkListMenu.h"
#include "app/shell/uitest/tests/TrackListFixture.h"
#include "baseui/AppMessageBox.h"
#include "core/Locale.h"
#include "testsupport/UiTest.h"

using namespace TreeOutline;

namespace {

// Gives n times 10 s apart, the first at start: Seconds(3, 100) is 100, 110, 120. With n zero or
// less the result is empty.
std::vector<double> Seconds(int n, double start = 0)
{
    std::vector<double> s;
    for (int i = 0; i < n; ++i)
        s.push_back(start + 10 * i);
    return s;
}

}  // namespace

// The helpers read the row, the editor widget and the document's tree separately, so a test can
// tell a change that reached the document from one that only shows in the list.
class TrackListEditTest : public TrackListTest
{
protected:
    // The delegate computes the caption's rectangle from the cell, the tree's font and the row's
    // text, so a click here hits the words and not the icon or the check box. The row's parents
    // must be expanded first, since a row inside a collapsed branch has an empty visual rectangle.
    QPoint CaptionPoint(int id) const
    {
        const QModelIndex row = model->IndexOf(id);
        return TrkNameDelegate::CaptionRect(tree->visualRect(row), tree->font(),
                                            row.data().toString())
            .center();
    }
    // Looks the editor up by object name on each call instead of keeping a pointer, and gives null
    // when the tree has no such child.
    QLineEdit* Editor() const { return tree->findChild<QLineEdit*>("track-name-editor"); }
    bool Editing() const
    {
        QLineEdit* editor = Editor();
        // A line edit that still exists but is hidden counts as closed, so the waits below end as
        // soon as it disappears from view.
        return editor && editor->isVisible();
    }
    // Reads the name from the document's tree, not from the cell, which proves that a rename went
    // through.
    std::wstring Name(int id) const { return Holder().GetReader()->GetNode(id).name; }
    std::vector<int> Segments(int file) const
    {
        std::vector<int> ids;
        TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(file, ids);
        return ids;
    }
    std::vector<int> Files() const
    {
        std::vector<int> ids;
        Holder().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
        return ids;
    }

    // Stands in for the dialogs of join, merge and restructure, so that no command stops to wait
    // for a user.
    AnsweringUi answers;
};

// File B takes the edits while file A stays expanded beside it. After each command A's rows must
// be the same rows as before, which fails if the model resets instead of inserting, removing and
// moving.
TEST_F(TrackListEditTest, RowsFollowTheTreeCommands)
{
    TrackMenuUI menu(*files, answers);
    const auto a = Open({{L"Morning", {Walk(Seconds(4)), Walk(Seconds(3, 100))}},
                         {L"Evening", {Walk(Seconds(3, 9000))}}},
                        L"A");
    // The segments are numbered through both folders: 0 and 1 are the ones with 6 and 5 points, 2
    // is the 4-point one in the second folder.
    const auto b = Open({{L"", {Walk(Seconds(6), 12), Walk(Seconds(5, 200), 12)}},
                         {L"", {Walk(Seconds(4, 90000), 12)}}},
                        L"B");
    ExpectRowsEqualTree();
    // A persistent index is updated by row inserts and moves but becomes invalid on a model reset,
    // so comparing it later with a fresh lookup detects a reset.
    const QPersistentModelIndex aRow = model->IndexOf(a.file);
    tree->expand(aRow);
    tree->expand(model->IndexOf(a.folders[0]));
    State().SetActiveTracks({a.file}, a.file);
    ASSERT_EQ(Selected(), std::vector<int>{a.file});
    // Called after each command. With selected true, file A must still be the whole selection;
    // with false, only the agreement between the list and the tracks state is required. Selected()
    // is sorted and Active() is not, so the last check also needs the active ids to come in
    // ascending order.
    const auto untouched = [&](bool selected) {
        ExpectRowsEqualTree();
        EXPECT_TRUE(tree->isExpanded(model->IndexOf(a.file)));
        EXPECT_TRUE(tree->isExpanded(model->IndexOf(a.folders[0])));
        EXPECT_EQ(aRow, model->IndexOf(a.file));
        if (selected) {
            EXPECT_EQ(Selected(), std::vector<int>{a.file});
        }
        EXPECT_EQ(Selected(), Active());
    };

    SCOPED_TRACE("remove");
    // Takes the only segment of B's second folder, so two segments of B are left for the steps
    // below.
    TrackTreeEdits::RemoveTracksFromTree({b.segments[2]});
    untouched(true);
    SCOPED_TRACE("split");
    TrackTreeEdits::SplitSegmentAtPoint(b.segments[0], 2);
    untouched(true);
    SCOPED_TRACE("join");
    // The split made a segment that b.segments does not know, so the ids are read again: two left
    // after the removal and one more from the split make three.
    std::vector<int> bSegments;
    TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(b.file, bSegments);
    ASSERT_EQ(bSegments.size(), 3u);
    EXPECT_TRUE(TrackTreeEdits::JoinSelectedSegments({bSegments[0], bSegments[1]}, answers));
    // From the join on, file A is no longer expected to be the selection; the list must only match
    // whatever is active.
    untouched(false);

    SCOPED_TRACE("reverse");
    // B's first folder is opened before the reversal, so that there is an expanded folder whose
    // state can be checked afterwards.
    tree->expand(model->IndexOf(b.file));
    tree->expand(model->IndexOf(b.folders[0]));
    // The menu commands take no ids: they work on the active tracks, which therefore have to be
    // set before each one.
    State().SetActiveTracks({b.file}, b.file);
    menu.OnCommand(TrackMenuUI::CMD_REVERSE);
    untouched(false);
    std::vector<int> folders;
    // The folders are read from the tree again rather than taken from b.folders, because the
    // reversal may leave other ids there.
    TrackTreeAlg(Holder().GetReader().get()).GetChildIds(b.file, folders);
    ASSERT_FALSE(folders.empty());
    int expandedAgain = 0;
    for (int folder : folders) {
        if (State().GetTracksState().IsFlagged(folder)) {
            EXPECT_TRUE(tree->isExpanded(model->IndexOf(folder))) << folder;
            ++expandedAgain;
        }
    }
    // Without a flagged folder the loop checks nothing and would pass silently, so at least one is
    // demanded.
    EXPECT_GE(expandedAgain, 1);

    SCOPED_TRACE("restructure");
    State().SetActiveTracks({b.file}, b.file);
    menu.OnCommand(TrackMenuUI::CMD_RESTRUCTURE);
    untouched(false);
    SCOPED_TRACE("merge");
    // Mixes one segment of A with the whole of B, so the merge gets tracks of two levels and from
    // two files.
    State().SetActiveTracks({a.segments[0], b.file}, b.file);
    menu.OnCommand(TrackMenuUI::CMD_MERGE);
    untouched(false);
    EXPECT_EQ(Files().size(), 3u);
}

// Follows a rename from the click through the timer and the editor to the document, then shows
// that a double click or Enter on the same row locates the track and opens no editor.
TEST_F(TrackListEditTest, SlowClickRenamesAndDoubleClickLocates)
{
    const auto file = Open({{L"", {Walk({0, 10}), Walk({20, 30})}}}, L"Ride");
    const int segment = file.segments[0];
    tree->expandAll();
    // Keyboard focus needs an active window, and the window system activates it asynchronously,
    // hence the wait before the first click.
    pane->activateWindow();
    tree->setFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return tree->hasFocus(); }));

    // A click that selects never edits; a second one edits after the timer only.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CaptionPoint(segment));
    ASSERT_EQ(Selected(), std::vector<int>{segment});
    EXPECT_FALSE(list->GetRenameTimer()->isActive());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CaptionPoint(segment));
    ASSERT_TRUE(list->GetRenameTimer()->isActive());
    // The delay has to leave room for the second press of a double click, which must win over the
    // rename.
    EXPECT_GE(list->GetRenameTimer()->interval(), 500);
    EXPECT_FALSE(Editing());
    // Runs the timer's handler directly, which saves the wait of half a second or more.
    list->OnRenameTimer();
    ASSERT_TRUE(Editing());
    // The whole name is selected on opening, so typing replaces it.
    EXPECT_EQ(Editor()->selectedText(), Editor()->text());
    // The blanks at both ends must be gone from the name that is stored.
    Editor()->setText("  Hill climb  ");
    QTest::keyClick(Editor(), Qt::Key_Return);
    // The editor closes through the event loop, not inside the key press, so the name is read only
    // after it has gone.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !Editing(); }));
    EXPECT_EQ(Name(segment), L"Hill climb");
    EXPECT_EQ(Cell(segment, TrackTreeModel::NAME), "Hill climb");

    // Empty or unchanged text changes nothing.
    for (const char* text : {"   ", "Hill climb"}) {
        // Opens the editor on the focused row at once, without clicks or timer. The first text is
        // empty once its blanks are trimmed, the second equals the current name.
        list->RenameFocused();
        ASSERT_TRUE(Editing());
        EXPECT_EQ(Editor()->text(), "Hill climb");
        Editor()->setText(text);
        QTest::keyClick(Editor(), Qt::Key_Return);
        ASSERT_TRUE(UiTest::WaitFor([&] { return !Editing(); }));
        EXPECT_EQ(Name(segment), L"Hill climb") << text;
    }

    // A double click locates instead of editing.
    tree->setFocus();
    located.clear();
    // The row is already selected, so this single click alone would lead to a rename; the double
    // click after it has to call that off.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CaptionPoint(segment));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, CaptionPoint(segment));
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0], std::vector<int>{segment});
    // Even if the timer's handler still runs after the double click, no editor may open.
    list->OnRenameTimer();
    EXPECT_FALSE(Editing());

    // Enter released right after its press locates too.
    located.clear();
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(located.size(), 1u);
}

// Closes files with Del in the three situations that differ: an unmodified file, a modified one
// whose save is cancelled or fails, and all files at once.
TEST_F(TrackListEditTest, DeleteFlow)
{
    const auto a = Open({{L"", {Walk({0, 10})}}}, L"A");
    const auto b = Open({{L"", {Walk({0, 10}, 12)}}}, L"B");
    const auto c = Open({{L"", {Walk({0, 10}, 13)}}}, L"C");
    tree->setFocus();

    // The last row goes: the new last row has the focus.
    State().SetActiveTracks({c.file}, c.file);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(Files(), (std::vector<int>{a.file, b.file}));
    EXPECT_EQ(list->GetFocusedId(), b.file);
    EXPECT_EQ(Active(), std::vector<int>{b.file});

    // Cancel at the save question, and a save that fails, keep the file, still modified.
    Holder().GetFileAttr(b.file)->modified = TrackFileAttr::CHANGED;
    // Setting the attribute by hand is enough to make the file count as modified, so closing it
    // brings up the save question.
    ui.unsavedAnswer = AppMessageBox::IdCancel;
    list->DeleteSelected();
    // A count of one also shows that closing the unmodified C asked nothing.
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_EQ(Files(), (std::vector<int>{a.file, b.file}));
    ui.unsavedAnswer = AppMessageBox::IdYes;
    // The folder does not exist, so the save that the Yes answer starts is bound to fail.
    ui.savePaths = {L"/nonexistent-folder-of-the-test/B.gpx"};
    list->DeleteSelected();
    // The save goes through a queue, so its outcome is known only when the queue is idle. The wait
    // fires the frame ticks itself while it polls.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return !files->GetSaveQueue().IsBusy();
    }));
    EXPECT_EQ(ui.unsavedAsked, 2);
    EXPECT_EQ(Files(), (std::vector<int>{a.file, b.file}));
    // The mark must survive the failed save, or the next close would drop the changes without a
    // question.
    EXPECT_EQ(Holder().GetFileAttr(b.file)->modified, TrackFileAttr::CHANGED);
    ExpectRowsEqualTree();

    // Everything goes: no row to focus.
    Holder().GetFileAttr(b.file)->modified = TrackFileAttr::UNCHANGED;
    // With B unmodified again, closing both files below needs no answer about saving.
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{a.file, b.file}));
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(model->rowCount(), 0);
    // With no rows left the view must not keep a current index to a row that was removed.
    EXPECT_FALSE(tree->currentIndex().isValid());
    list->DeleteSelected();  // nothing selected: nothing happens
}

// Del on a folder or segment row deletes points from the file: it asks first, with the count.
// On a file row it closes the file, and the menu calls it so.
TEST_F(TrackListEditTest, DelOnASegmentAsksBeforeDeletingItsPoints)
{
    // The question shows the count with the locale's digit grouping, so a fixed locale is needed
    // for the expected "1,200".
    Locale::Initialize("en_US");
    const auto a = Open({{L"", {Walk(Seconds(5)), Walk(Seconds(1200, 100))}}}, L"A");
    tree->setFocus();
    std::vector<std::wstring> asked;
    int answer = AppMessageBox::IdNo;
    // The hook answers in place of the message box and keeps its text. It captures answer by
    // reference, so assigning the variable later changes what the next question gets.
    AppMessageBox::SetHook([&](const std::wstring& text, unsigned) {
        asked.push_back(text);
        return answer;
    });
    // Taken before the deletion, as the row and its caption are gone afterwards.
    const QString caption = model->IndexOf(a.segments[1]).data().toString();
    State().SetActiveTracks({a.segments[1]}, a.segments[1]);
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(QString::fromStdWString(asked[0]), "Delete 1,200 points of segment " + caption + "?");
    EXPECT_EQ(Segments(a.file).size(), 2u);
    // Answering No must leave no trace: both segments are there and the file is not marked as
    // changed.
    EXPECT_EQ(Holder().GetFileAttr(a.file)->modified, TrackFileAttr::UNCHANGED);

    answer = AppMessageBox::IdYes;
    // The refused deletion left the segment selected, so the same key asks about the same row
    // again.
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(Segments(a.file), std::vector<int>{a.segments[0]});
    EXPECT_EQ(Holder().GetFileAttr(a.file)->modified, TrackFileAttr::CHANGED);
    // Deleting a segment changes the file but never closes it, unlike Del on the file's own row.
    EXPECT_EQ(Files(), std::vector<int>{a.file});

    // A file row: the menu says Close, and Del closes it without the question.
    const auto menuText = [this] {
        // A new menu is built on each call because the command's text depends on the selected row.
        // The text is returned as a copy, so the menu can be destroyed on return.
        const std::unique_ptr<QMenu> menu = list->MakeContextMenu();
        for (QAction* action : menu->findChildren<QAction*>())
            if (action->data().toUInt() == TrkListMenu::CMD_DELETE)
                return action->text();
        return QString();
    };
    State().SetActiveTracks({a.segments[0]}, a.segments[0]);
    EXPECT_EQ(menuText(), "&Delete");
    // The deletion above marked the file as changed; resetting the mark keeps the save question
    // out of the close.
    Holder().GetFileAttr(a.file)->modified = TrackFileAttr::UNCHANGED;
    State().SetActiveTracks({a.file}, a.file);
    EXPECT_EQ(menuText(), "&Close");
    asked.clear();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Files().empty());
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    AppMessageBox::SetHook(nullptr);
    Locale::Initialize();
}

TEST_F(TrackListEditTest, ContextMenu)
{
    const auto a = Open({{L"", {Walk({0, 10}), Walk({20, 30})}}}, L"A");
    const auto b = Open({{L"", {Walk({0, 10}, 12)}}}, L"B");
    // Maps each command of a fresh menu to whether it is enabled. Only actions named "cmd-" are
    // taken; one without data would otherwise be entered under id 0.
    const auto states = [&] {
        std::map<unsigned, bool> enabled;
        const std::unique_ptr<QMenu> menu = list->MakeContextMenu();
        for (QAction* action : menu->findChildren<QAction*>())
            if (action->objectName().startsWith("cmd-"))
                enabled[action->data().toUInt()] = action->isEnabled();
        return enabled;
    };
    State().SetActiveTracks({a.file}, a.file);
    std::map<unsigned, bool> one = states();
    // Uses count() because reading with [] would insert the missing command as false and upset the
    // exact comparison that follows.
    EXPECT_EQ(one.count(TrkListMenu::CMD_REMOVE), 0u);
    // The comparison is exact, so an added or missing command fails too. Merge and join stay
    // disabled for one selected file, although this one holds two segments.
    EXPECT_EQ(one, (std::map<unsigned, bool>{{TrkListMenu::CMD_LOCATE, true},
                                             {TrkListMenu::CMD_DELETE, true},
                                             {TrkListMenu::CMD_RENAME, true},
                                             {TrkListMenu::CMD_SAVE_AS, true},
                                             {TrkListMenu::CMD_MERGE, false},
                                             {TrkListMenu::CMD_JOIN, false},
                                             {TrkListMenu::CMD_REVERSE, true}}));
    State().SetActiveTracks({a.file, b.file}, a.file);
    std::map<unsigned, bool> two = states();
    EXPECT_FALSE(two[TrkListMenu::CMD_RENAME]);
    EXPECT_TRUE(two[TrkListMenu::CMD_MERGE]);
    EXPECT_TRUE(two[TrkListMenu::CMD_JOIN]);

    located.clear();
    list->RunCommand(TrkListMenu::CMD_LOCATE);
    ASSERT_EQ(located.size(), 1u);
    // Both selected files are located in one call, not one call each.
    EXPECT_EQ(located[0], (std::vector<int>{a.file, b.file}));
    list->RunCommand(TrkListMenu::CMD_REVERSE);
    // Reverse is handed to the command sink under the tree menu's id, not the list's own. The
    // fixture's sink only records it, so the tree is unchanged here.
    EXPECT_EQ(sent, std::vector<unsigned>{TrackMenuUI::CMD_REVERSE});
    list->RunCommand(TrkListMenu::CMD_MERGE);
    // Two files plus the merged one: the sources stay. The merge takes effect although the sink
    // runs nothing, so the list carries it out without the sink.
    ASSERT_EQ(Files().size(), 3u);
    // The new file comes last in the tree, and the list moves both focus and selection to it.
    EXPECT_EQ(list->GetFocusedId(), Files().back());
    EXPECT_EQ(Active(), std::vector<int>{Files().back()});

    State().SetActiveTracks({a.segments[0], a.segments[1]}, a.segments[0]);
    list->RunCommand(TrkListMenu::CMD_JOIN);
    std::vector<int> segments;
    TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(a.file, segments);
    // The joined segment keeps the id of the first one, and the second id disappears.
    EXPECT_EQ(segments, std::vector<int>{a.segments[0]});
    ExpectRowsEqualTree();
}
