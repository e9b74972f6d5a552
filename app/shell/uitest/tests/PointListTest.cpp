// The point list: rows, following the current point, keys, menu and cells.
#include <map>

#include <QMenu>
#include <QScrollBar>

#include "app/document/bus/FrameTick.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/shell/points/PointListCells.h"
#include "app/shell/points/PointListMenu.h"
#include "app/shell/points/PointRowProvider.h"
#include "app/shell/uitest/tests/PointListFixture.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"
#include "commonui/TimeZones.h"

using namespace PointListCells;

namespace {

// Events 6 raised so far; the bus keeps its subscribers, so one counter for all tests.
int CurrentPointEvents()
{
    static int count = 0;
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::CURRENT_POINT}, [] { ++count; }, 1);
        return true;
    }();
    (void)subscribed;
    return count;
}

const bool v = true, f = false;

}  // namespace

TEST_F(PointListTest, RebuildsAndFollowsTheCurrentPoint)
{
    OpenSegment({v, v, f, f, v, f});
    EXPECT_EQ(Rows(), 6);
    State().SetCurrentPoint(track, 3);
    EXPECT_EQ(list->GetFocusedRow(), 3);

    // The same kind of navigator: no rebuild.
    PtListNavI* nav = list->GetNav();
    GEventManagerImpl::Instance().Notify(GEvent::VIEW_SETTINGS);
    EXPECT_EQ(list->GetNav(), nav);

    // Valid points only: the filtered current point moves to the next valid one.
    SetShowDeleted(false);
    EXPECT_NE(list->GetNav(), nav);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(list->GetFocusedRow(), 2);

    // A filtered point after the last valid one moves back onto the last valid one.
    SetShowDeleted(true);
    State().SetCurrentPoint(track, 5);
    SetShowDeleted(false);
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(list->GetFocusedRow(), 2);

    // No valid point at all: no rows, and the current point stays.
    SetShowDeleted(true);
    OpenSegment({f, f});
    State().SetCurrentPoint(track, 1);
    SetShowDeleted(false);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(State().GetTracksState().GetCurrentPoint(), std::make_pair(track, 1));

    // The listed track removed: no rows.
    SetShowDeleted(true);
    EXPECT_EQ(Rows(), 2);
    DocumentFixtures::CloseAll();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(list->GetNav(), nullptr);
}

TEST_F(PointListTest, ARowChangeSetsTheCurrentPointOnceAndPans)
{
    OpenSegment({v, v, v, v});
    State().SetCurrentPoint(track, 1);
    shown.clear();
    const int before = CurrentPointEvents();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(CurrentPointEvents(), before + 1);
    EXPECT_EQ(Current(), 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_tuple(false, false, track, 2));

    // Enter and a double click zoom and centre.
    QTest::keyClick(view, Qt::Key_Return);
    const QRect cell = view->visualRect(list->GetModel()->index(3, NUMBER));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], std::make_tuple(true, true, track, 2));
    EXPECT_EQ(shown.back(), std::make_tuple(true, true, track, 3));
}

TEST_F(PointListTest, PointEditsKeepTheTopRow)
{
    OpenSegment(std::vector<bool>(500, true));
    State().SetCurrentPoint(track, 250);
    QScrollBar* scroll = view->verticalScrollBar();
    const int top = scroll->value();
    ASSERT_GT(top, 0);
    TrackPointEdits::DeleteCurrentPoint(true);
    EXPECT_EQ(Rows(), 499);
    EXPECT_EQ(scroll->value(), top);
    // Delete marks the current point removed by the user; Shift+Delete erases it.
    const int current = Current();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 499);
    EXPECT_EQ(Cell(list->GetNav()->IndexToRow(current), NUMBER, Qt::ForegroundRole).value<QColor>(),
              QColor(0xA0, 0xA0, 0xA0));
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Rows(), 498);
}

TEST_F(PointListTest, CtrlArrowsJumpToTheOtherKindWhileAllShow)
{
    OpenSegment({v, v, v, f, f, v, v});
    State().SetCurrentPoint(track, 0);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(list->GetFocusedRow(), 3);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Current(), 5);
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Current(), 4);
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Current(), 2);

    // Valid points only: the keys move as usual.
    SetShowDeleted(false);
    State().SetCurrentPoint(track, 1);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Current(), 2);
}

// Home and End go to the first and last point, with Ctrl too, and the list does not scroll
// sideways: "#" and the time stay in view.
TEST_F(PointListTest, HomeAndEndGoUpAndDownOnly)
{
    OpenSegment({f, v, v, v, v, f});
    pane->resize(300, 400);
    State().SetCurrentPoint(track, 2);
    QScrollBar* across = view->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the columns are wider than the list";
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int all, valid;  // the point that becomes current, with all points shown or valid ones
    } rows[] = {
        {Qt::Key_End, Qt::NoModifier, 5, 4},
        {Qt::Key_Home, Qt::NoModifier, 0, 1},
        {Qt::Key_End, Qt::ControlModifier, 5, 4},
        {Qt::Key_Home, Qt::ControlModifier, 0, 1},
    };
    for (const bool all : {true, false}) {
        SetShowDeleted(all);
        for (const auto& row : rows) {
            QTest::keyClick(view, row.key, row.modifiers);
            EXPECT_EQ(Current(), all ? row.all : row.valid) << row.key << " " << all;
            EXPECT_EQ(across->value(), 0) << row.key << " " << all;
        }
    }
}

TEST_F(PointListTest, MenuGreysByPlaceAndValidity)
{
    OpenSegment({v, v, f, v});
    struct Case
    {
        int index;
        std::vector<int> enabled;
        std::vector<int> greyed;
    };
    using L = PointListMenu;
    for (const Case& c :
         {Case{0, {L::CMD_REMOVE, L::CMD_REMOVE_BREAK}, {L::CMD_RESTORE, L::CMD_ADD_BREAK}},
          Case{1, {L::CMD_REMOVE, L::CMD_ADD_BREAK}, {L::CMD_RESTORE, L::CMD_REMOVE_BREAK}},
          Case{2, {L::CMD_RESTORE, L::CMD_DELETE}, {L::CMD_REMOVE}},
          Case{3, {L::CMD_REMOVE_BREAK}, {L::CMD_ADD_BREAK}}}) {
        State().SetCurrentPoint(track, c.index);
        const std::unique_ptr<QMenu> menu = list->MakeContextMenu();
        ASSERT_TRUE(menu) << c.index;
        std::map<int, bool> actions;
        for (QAction* action : menu->findChildren<QAction*>())
            actions[WidgetIds::GetCommandId(action)] = action->isEnabled();
        for (int id : c.enabled)
            EXPECT_TRUE(actions.count(id) && actions[id]) << c.index << " " << id;
        for (int id : c.greyed)
            EXPECT_TRUE(actions.count(id) && !actions[id]) << c.index << " " << id;
        EXPECT_FALSE(actions.count(L::CMD_SELECTION_START) || actions.count(L::CMD_SELECTION_END));
    }
    // Restore makes the filtered point valid; Add break cuts the segment after the point.
    State().SetCurrentPoint(track, 2);
    list->RunCommand(PointListMenu::CMD_RESTORE);
    EXPECT_EQ(Cell(2, NUMBER, Qt::ForegroundRole), QVariant());
    State().SetCurrentPoint(track, 1);
    list->RunCommand(PointListMenu::CMD_ADD_BREAK);
    std::vector<int> segments;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::SEGMENT, segments);
    EXPECT_EQ(segments.size(), 2u);
}

TEST_F(PointListTest, CellsColoursTooltipsAndTitles)
{
    OpenSegment({v, f, v});
    EXPECT_EQ(Cell(0, NUMBER).toString(), "1");
    EXPECT_EQ(Cell(2, NUMBER).toString(), "3");
    EXPECT_FALSE(Cell(0, STATUS, Qt::DecorationRole).isNull());
    EXPECT_EQ(Cell(1, HEADING, Qt::ForegroundRole).value<QColor>(), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(Cell(1, ELEVATION, Qt::ToolTipRole).toString(), "reason 10");
    EXPECT_TRUE(Cell(0, ELEVATION, Qt::ToolTipRole).toString().isEmpty());
    State().GetSelectedPoints() = {2};
    GEventManagerImpl::Instance().Notify(GEvent::RANGE_SELECTED);
    EXPECT_EQ(Cell(2, SPEED, Qt::BackgroundRole).value<QColor>(), QColor(0xE6, 0xFF, 0xE6));
    EXPECT_FALSE(Cell(0, SPEED, Qt::BackgroundRole).value<QColor>() == QColor(0xE6, 0xFF, 0xE6));
    State().GetSelectedPoints().clear();

    EXPECT_EQ(Title(LEG_LENGTH), "Leg length (m)");
    EXPECT_EQ(Title(ELAPSED), "Elapsed time");
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::FEET_AND_MILES);
    GEventManagerImpl::Instance().Notify(GEvent::UNIT_OPTIONS);
    EXPECT_EQ(Title(LEG_LENGTH), "Leg length (ft)");
    EXPECT_EQ(Title(FROM_START), "From start (mi)");
    EXPECT_EQ(Title(ELEVATION), "Elevation (ft)");
    EXPECT_EQ(Title(SPEED), "Speed (mph)");
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::METRIC);
}

// A 4 Hz log shows the fractions its times have, as the point properties do; a 1 Hz log whole
// seconds.
TEST_F(PointListTest, TimesShowFractionsWhereTheTrackHasThem)
{
    const auto timeOf = [](double seconds, int digits) {
        return QString::fromStdWString(Locale::GetTimeString(
            TimeZones::GetInstance().FromUtc(TreeOutline::At(seconds)), digits));
    };
    const auto shown = [this](int row, int item) { return Cell(row, item).toString(); };
    auto file = TreeOutline::Open({{L"", {TreeOutline::Walk({56, 56.25, 56.5, 56.75})}}});
    State().SetActiveTracks({file.segments[0]}, file.segments[0]);
    EXPECT_EQ(shown(0, TIME), timeOf(56, 2));
    EXPECT_EQ(shown(1, TIME), timeOf(56.25, 2));
    EXPECT_TRUE(shown(2, DATE_TIME).endsWith(timeOf(56.5, 2))) << shown(2, DATE_TIME).toStdString();
    EXPECT_NE(shown(1, TIME), shown(2, TIME));

    file = TreeOutline::Open({{L"", {TreeOutline::Walk({56, 57, 58})}}});
    State().SetActiveTracks({file.segments[0]}, file.segments[0]);
    EXPECT_EQ(shown(1, TIME), timeOf(57, 0));
}
