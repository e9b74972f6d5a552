/*
 * Drives a report list through its own calls and through Qt events, and checks which rows end up
 * selected, focused, moved, painted or edited. A recording subclass catches context menu calls and
 * selection notifications, and tests name rows by id: the one stored in a record's item, or the
 * row index in a virtual list. The one fixture serves flat lists, trees and a virtual list whose
 * cells come from a provider. Tests that need geometry or painting show the control first, while
 * those on selection, order and removal work on it unshown.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "baseui/RecordItems.h"
#include "baseui/ReportControl.h"
#include "baseui/ReportRecord.h"
#include "baseui/ReportRecordModel.h"
#include "testsupport/UiTest.h"

namespace {

// Remembers every context menu call and counts selection notifications.
class MenuControl : public ReportControl
{
public:
    MenuControl()
    {
        connect(this, &ReportControl::SelectionChanged, [this] { ++notifications; });
    }
    // The base class is not called, so a test gets the arguments back and no menu opens.
    void ShowContextMenu(const QPoint& point, bool onRow) override
    {
        menus.push_back({point, onRow});
    }
    struct Menu
    {
        QPoint point;
        bool onRow;
    };
    std::vector<Menu> menus;
    int notifications = 0;
};

// Counts the rows a virtual list asks for.
class CountingProvider : public ReportVirtualProviderI
{
public:
    // The text encodes the cell: row 12, column 3 reads "1203". With a million rows the largest
    // product stays near 100 million, well inside an int.
    void GetItemMetrics(int row, int column, ReportItemMetrics& metrics) override
    {
        // A set keeps distinct rows, so several columns or repeated paints of one row don't raise
        // the count that is compared with the visible rows.
        rows.insert(row);
        ++cells;
        metrics.text = std::to_wstring(row * 100 + column);
    }
    std::set<int> rows;
    long cells = 0;
};

// The id sits on the record's first item, and that is the id FindRow and Select go by in these
// tests.
ReportRecord* Record(unsigned id, const std::wstring& text = L"row")
{
    auto* record = new ReportRecord;
    record->AddItem(new ReportRecordItem(text, id));
    return record;
}

class ReportControlTest : public testing::Test
{
protected:
    void SetUp() override { m_control.resize(400, 300); }
    void Show()
    {
        m_control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_control));
    }
    // A flat list of rows with the ids given.
    void AddRows(const std::vector<unsigned>& ids)
    {
        for (unsigned id : ids)
            m_control.Add(L"row " + std::to_wstring(id), id);
        // One Populate after the loop covers all the rows added before it.
        m_control.Populate();
    }
    // The ids come back in row order, not in the order they were selected. The focused id is
    // handed out separately and is -1 when no row is current.
    std::vector<int> Selected(int* focused = nullptr)
    {
        std::vector<int> ids;
        const int focus = m_control.GetSelectedIds(ids);
        if (focused)
            *focused = focus;
        return ids;
    }
    // This changes more than the focus: ClearAndSelect with Rows also replaces the selection by
    // this one row.
    void Focus(int id)
    {
        m_control.GetView()->selectionModel()->setCurrentIndex(
            m_control.FindRow(id), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void SendMenuKey()
    {
        // The position (-1, -1) carries no usable place, so the control has to work out the menu
        // point itself.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
        QApplication::sendEvent(m_control.GetView(), &event);
    }

    MenuControl m_control;
};

TEST_F(ReportControlTest, FindRowTakesTheDeepestMatchOfTheLastBranch)
{
    // 7 at the top, under a first branch, and twice under the last branch (deepest second).
    ReportRecord* first = m_control.AddRecord(Record(1));
    m_control.AddRecord(Record(7), first);
    m_control.AddRecord(Record(7));
    ReportRecord* last = m_control.AddRecord(Record(3));
    ReportRecord* middle = m_control.AddRecord(Record(7), last);
    ReportRecord* deepest = m_control.AddRecord(Record(7), middle);
    ReportRecordModel* records = m_control.GetRecords();

    // Four records carry the id 7. The top-level one and the one under record 1 lose because
    // record 3 comes later, and inside that branch the grandchild wins over its parent.
    EXPECT_EQ(records->RecordAt(m_control.FindRow(7)), deepest);
    EXPECT_EQ(records->RecordAt(m_control.FindRow(3)), last);
    EXPECT_FALSE(m_control.FindRow(99).isValid());
    EXPECT_EQ(m_control.GetId(QModelIndex()), -1);
    // Six records exist, but the count covers the top level: 1, 7 and 3.
    EXPECT_EQ(m_control.GetTotalCount(), 3);

    // Select goes by the same rule.
    m_control.Select({7});
    EXPECT_EQ(records->RecordAt(m_control.GetSelectedRow()), deepest);

    Show();
    QTreeView* tree = m_control.GetTreeView();
    // Opens the ancestors that hide the row, not the row itself, and leaves other branches closed.
    m_control.ExpandUp(m_control.FindRow(7));
    EXPECT_TRUE(tree->isExpanded(records->IndexOf(last)));
    EXPECT_TRUE(tree->isExpanded(records->IndexOf(middle)));
    EXPECT_FALSE(tree->isExpanded(records->IndexOf(deepest)));
    EXPECT_FALSE(tree->isExpanded(records->IndexOf(first)));
    // An invalid index has no ancestors, so the call just has to return.
    m_control.ExpandUp(QModelIndex());
}

TEST_F(ReportControlTest, SelectionByIdsNotifiesOnce)
{
    AddRows({10, 11, 12, 13});
    int focused = 0;
    EXPECT_TRUE(Selected(&focused).empty());
    EXPECT_EQ(focused, -1);

    m_control.Select({13, 11, 99});
    // The counter runs from construction, so this also shows that filling the list notifies
    // nobody. The unknown id 99 is skipped, and two newly selected rows still make one
    // notification.
    EXPECT_EQ(m_control.notifications, 1);
    EXPECT_EQ(Selected(&focused), (std::vector<int>{11, 13}));
    // Selecting by id leaves the focus alone, and so far no row has had it.
    EXPECT_EQ(focused, -1);

    m_control.SelectAll();
    EXPECT_EQ(m_control.notifications, 2);
    EXPECT_EQ(Selected().size(), 4u);
    m_control.SelectAll();
    EXPECT_EQ(m_control.notifications, 2) << "all were selected already";

    m_control.Select({});
    EXPECT_EQ(m_control.notifications, 3);
    EXPECT_TRUE(Selected().empty());

    Focus(12);
    EXPECT_EQ(m_control.GetFocusedId(), 12);
    m_control.Select({10, 11});
    // The focus is still on 12 although 10 and 11 are selected, so this call swaps them for the
    // focused row.
    m_control.SelectFocused();
    EXPECT_EQ(Selected(&focused), (std::vector<int>{12}));
    EXPECT_EQ(focused, 12);
}

TEST_F(ReportControlTest, MovesAndRemovesSelectedRows)
{
    AddRows({1, 2, 3, 4});
    auto order = [this] {
        std::vector<int> ids;
        for (int row = 0; row < m_control.GetModel()->rowCount(); ++row)
            ids.push_back(m_control.GetId(m_control.GetModel()->index(row, 0)));
        return ids;
    };
    m_control.Select({1});
    // The first row has nowhere to go, so the order stays as it is.
    m_control.MoveSelectedUp();
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4}));
    // Record 1 moves one place per call: 1 2 3 4, then 2 1 3 4, then 2 3 1 4. It stays selected on
    // the way, which is what lets the second call move it again.
    m_control.MoveSelectedDown();
    m_control.MoveSelectedDown();
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    m_control.Select({4});
    m_control.MoveSelectedDown();
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1, 4}));

    // The focus lands on the row now standing where the first removed row stood.
    m_control.Select({3, 1});
    m_control.RemoveSelected();
    EXPECT_EQ(order(), (std::vector<int>{2, 4}));
    // Records 3 and 1 stood at rows 1 and 2 of 2 3 1 4. After their removal row 1 holds record 4,
    // so that one gets the focus.
    EXPECT_EQ(m_control.GetFocusedId(), 4);
    m_control.Select({4});
    m_control.RemoveSelected();
    EXPECT_EQ(m_control.GetFocusedId(), 2) << "the new last row";
    m_control.Select({2});
    m_control.RemoveSelected();
    EXPECT_EQ(m_control.GetTotalCount(), 0);
    EXPECT_EQ(m_control.GetFocusedId(), -1);
    // With an empty list and nothing selected the call has to return quietly.
    m_control.RemoveSelected();
}

TEST_F(ReportControlTest, RemovingAChildFocusesItsSuccessorInTheTree)
{
    ReportRecord* parent = m_control.AddRecord(Record(1));
    m_control.AddRecord(Record(2), parent);
    m_control.AddRecord(Record(3), parent);
    m_control.AddRecord(Record(4));
    m_control.Select({2});
    m_control.RemoveSelected();
    // Record 3 is the next sibling of 2 under the same parent, and it wins over the parent.
    EXPECT_EQ(m_control.GetFocusedId(), 3);
    m_control.Select({3});
    m_control.RemoveSelected();
    // The parent is preferred to record 4, although 4 is the next row on screen.
    EXPECT_EQ(m_control.GetFocusedId(), 1) << "no sibling left: the parent";
    // A parent and its child selected together: the child goes with the parent.
    m_control.AddRecord(Record(5), parent);
    m_control.Select({1, 5});
    m_control.RemoveSelected();
    EXPECT_EQ(m_control.GetTotalCount(), 1);
    // Record 4 now stands at the top-level place that record 1 gave up.
    EXPECT_EQ(m_control.GetFocusedId(), 4);
}

TEST_F(ReportControlTest, KeyboardMenuAtTheFocusedRowOrTheTopLeft)
{
    AddRows({5, 6, 7});
    Show();
    // Taking the focus made the first row current.
    m_control.GetView()->selectionModel()->clearCurrentIndex();
    SendMenuKey();
    ASSERT_EQ(m_control.menus.size(), 1u);
    // With no current row the menu falls back to the control's own corner, in global coordinates,
    // and reports that it is not on a row.
    EXPECT_EQ(m_control.menus[0].point, m_control.mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(m_control.menus[0].onRow);

    Focus(6);
    SendMenuKey();
    ASSERT_EQ(m_control.menus.size(), 2u);
    QWidget* viewport = m_control.GetView()->viewport();
    const QRect cell = m_control.GetView()->visualRect(m_control.FindRow(6));
    // The menu opens at the lower edge of the focused row, a third of the way across the viewport.
    // A viewport 301 pixels wide gives x = 300 / 3 = 100.
    EXPECT_EQ(m_control.menus[1].point,
              viewport->mapToGlobal(QPoint((viewport->width() - 1) / 3, cell.bottom())));
    EXPECT_TRUE(m_control.menus[1].onRow);

    // A right click on an unselected row selects it first.
    const QRect row7 = m_control.GetView()->visualRect(m_control.FindRow(7));
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, row7.center(),
                            viewport->mapToGlobal(row7.center()));
    // The event goes to the viewport because visualRect, and so the click position, is in viewport
    // coordinates.
    QApplication::sendEvent(viewport, &mouse);
    ASSERT_EQ(m_control.menus.size(), 3u);
    EXPECT_TRUE(m_control.menus[2].onRow);
    // Row 6 was selected until now. The click replaces it instead of adding to it, and takes the
    // focus along.
    EXPECT_EQ(Selected(), (std::vector<int>{7}));
    EXPECT_EQ(m_control.GetFocusedId(), 7);
}

TEST_F(ReportControlTest, VirtualListAsksOnlyForVisibleRows)
{
    CountingProvider provider;
    const int rows = 1000000;
    m_control.SetVirtualMode(rows, 24, &provider);
    // Virtual mode works with a table view, so the cast both checks the kind of view and gives
    // access to its row headers.
    auto* table = qobject_cast<QTableView*>(m_control.GetView());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    Show();
    // A repaint paints at once, so the provider has been asked before its rows are read.
    table->viewport()->repaint();
    // Whole rows that fit, plus two for rows cut off at the upper and lower edge. A viewport of
    // 276 pixels with rows of 24 gives 11 + 2 = 13.
    const int visible =
        table->viewport()->height() / table->verticalHeader()->defaultSectionSize() + 2;
    ASSERT_FALSE(provider.rows.empty());
    EXPECT_LE(static_cast<int>(provider.rows.size()), visible);
    EXPECT_EQ(*provider.rows.begin(), 0);

    // Forget the rows at the top, or they would count against the limit after the scroll.
    provider.rows.clear();
    table->scrollToBottom();
    table->viewport()->repaint();
    ASSERT_FALSE(provider.rows.empty());
    EXPECT_LE(static_cast<int>(provider.rows.size()), visible);
    EXPECT_EQ(*provider.rows.rbegin(), rows - 1);
    EXPECT_GE(*provider.rows.begin(), rows - visible);

    // Ids are row indices; the selection walks ranges.
    m_control.Select({rows - 1, 3, 4, 5, -1, rows});
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5, rows - 1}));
    m_control.SelectAll();
    EXPECT_EQ(Selected().size(), static_cast<size_t>(rows));
    EXPECT_EQ(m_control.FindRow(rows - 1).row(), rows - 1);
    EXPECT_FALSE(m_control.FindRow(rows).isValid());

    // Keyboard menu at the focused row, and growing the list keeps the selection.
    m_control.GetView()->setCurrentIndex(m_control.FindRow(rows - 2));
    SendMenuKey();
    ASSERT_EQ(m_control.menus.size(), 1u);
    EXPECT_TRUE(m_control.menus[0].onRow);
    m_control.SetVirtualRowCount(rows + 10);
    EXPECT_EQ(m_control.GetTotalCount(), rows + 10);
    EXPECT_EQ(m_control.GetFocusedId(), rows - 2);
}

TEST_F(ReportControlTest, ColourAcceptedInThePopupReachesTheItem)
{
    class Item : public RecordItemColor
    {
    public:
        using RecordItemColor::RecordItemColor;
        // The base runs first, so the item already holds the new colour when the call is recorded.
        // The list also shows how often the item was told.
        void OnValueChanged(ColorRef color) override
        {
            RecordItemColor::OnValueChanged(color);
            accepted.push_back(color);
        }
        std::vector<ColorRef> accepted;
    };
    // Column 0 holds the plain item made by Record and column 1 the colour item, hence index(0, 1)
    // for the click below.
    m_control.SetColumnCount(2);
    auto* record = Record(1);
    auto* item = new Item(ColorRefs::Make(255, 0, 0));
    record->AddItem(item);
    m_control.AddRecord(record);
    Show();
    const QRect cell = m_control.GetView()->visualRect(m_control.GetModel()->index(0, 1));
    QTest::mouseClick(m_control.GetView()->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget* popup = nullptr;
    // The popup is a window of its own, so it is looked up by object name among the top-level
    // widgets, and polled for because it may appear after the click has returned.
    ASSERT_TRUE(UiTest::WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "color-popup" && top->isVisible())
                popup = top;
        return popup != nullptr;
    }));
    // At the cell's right edge (the offscreen platform adds a frame of its own).
    const QPoint anchor = m_control.GetView()->viewport()->mapToGlobal(cell.topRight());
    // The manhattan length adds the horizontal and vertical distance, so together they may differ
    // by four pixels.
    EXPECT_LE((popup->frameGeometry().topLeft() - anchor).manhattanLength(), 4);
    popup->findChild<QToolButton*>("swatch-2")->click();
    ASSERT_EQ(item->accepted.size(), 1u);
    EXPECT_EQ(item->accepted[0], ColorRefs::Make(0, 128, 0));
    EXPECT_EQ(item->GetColor(), ColorRefs::Make(0, 128, 0));

    // The swatch is drawn inside the cell, framed in black.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->Draw(painter, QRect(0, 0, 40, 20));
    painter.end();
    // Pixel (1, 1) lies in the margin and keeps the white background, (2, 2) is the corner of the
    // frame, and (20, 10) is the middle of the fill.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 128, 0));
}

TEST_F(ReportControlTest, InPlaceEditCommitsAndEscapeCancels)
{
    auto* record = Record(1, L"old");
    record->GetItem(0)->SetEditable(true);
    m_control.AddRecord(record);
    Show();
    const QModelIndex cell = m_control.FindRow(1);
    // An ASSERT in a lambda leaves the lambda, not the test, so the caption checks after a call
    // still run.
    auto edit = [&](const char* text, Qt::Key key) {
        m_control.EditItem(cell);
        QPointer<QLineEdit> editor = m_control.GetView()->viewport()->findChild<QLineEdit*>();
        ASSERT_FALSE(editor.isNull());
        // Selecting the old caption makes the typed text replace it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        // The editor may be destroyed some time after the key press. Waiting for the QPointer to
        // become null keeps the next call from finding the old editor.
        ASSERT_TRUE(UiTest::WaitFor([&] { return editor.isNull(); }));
    };
    edit("cancelled", Qt::Key_Escape);
    EXPECT_EQ(record->GetItem(0)->GetCaption(), L"old");
    edit("new", Qt::Key_Return);
    EXPECT_EQ(record->GetItem(0)->GetCaption(), L"new");

    // An item that refuses gets no editor.
    record->GetItem(0)->SetEditable(false);
    m_control.EditItem(cell);
    EXPECT_EQ(m_control.GetView()->viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST(RecordItems, CheckAndStatus)
{
    RecordItemCheck on(5), off(0);
    EXPECT_TRUE(on.IsChecked());
    // The result is a plain sign, 1 or -1, and not the difference of the stored values, which
    // would be 5 here. The value 5 counts as checked just as 1 would.
    EXPECT_EQ(on.Compare(off), 1);
    EXPECT_EQ(off.Compare(on), -1);
    EXPECT_EQ(on.Compare(on), 0);
    RecordItemStatus status;
    // A fresh item has the status -1. Once a status is set, the same number serves as the icon
    // index.
    EXPECT_EQ(status.GetStatus(), -1);
    status.SetStatus(3);
    EXPECT_EQ(status.GetIconIndex(), 3);
}

}  // namespace
