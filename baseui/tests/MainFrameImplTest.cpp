/*
 * Checks how MainFrameImpl routes commands, state updates, control requests and toolbar
 * customizing to the handlers subscribed for them. Handlers are stored by id or id range, a later
 * subscription wins for the ids it covers, and each dispatch finds its handler by the id or bar id
 * it is given. Empty handlers, unknown ids and null arguments pass without effect.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QToolBar>
#include <boost/function.hpp>

#include "baseui/CmdUI.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/WidgetIds.h"

namespace {

// Records which handler got which id.
struct Calls
{
    std::vector<std::pair<char, unsigned>> seen;
    MainFrameI::CommandHandler Handler(char name)
    {
        // The handler keeps a pointer to this object, so it must stay alive and in place while
        // commands are dispatched.
        return [this, name](unsigned id) { seen.push_back({name, id}); };
    }
};

}  // namespace

TEST(MainFrameImpl, LaterRangesTakeOverOnlyTheIdsTheyCover)
{
    MainFrameImpl frame;
    Calls calls;
    frame.SubscribeCommand(32800, 32849, calls.Handler('A'));
    frame.SubscribeCommand(32820, 32829, calls.Handler('B'));
    // Probes 52 ids, one beyond each end of the wide range. The 50 inside give one call each: 10
    // to B and 40 to A.
    for (unsigned id = 32799; id <= 32850; ++id)
        frame.OnCommand(id);
    ASSERT_EQ(calls.seen.size(), 50u) << "ids outside both ranges do nothing";
    for (const auto& [name, id] : calls.seen)
        EXPECT_EQ(name, id >= 32820 && id <= 32829 ? 'B' : 'A') << id;
}

TEST(MainFrameImpl, RangeBoundsIncludingTheLargestId)
{
    // A reversed range such as 7 to 6 covers nothing. In the last row the range ends at the
    // largest unsigned value, where a loop counting past the end would wrap to 0; the probe of 0
    // checks that it was not subscribed, leaving 3 calls.
    struct Row
    {
        unsigned first;
        unsigned last;
        std::vector<unsigned> probe;
        size_t expected;
    } rows[] = {
        {5, 5, {4, 5, 6}, 1},
        {7, 6, {6, 7}, 0},
        {0xFFFFFFFDu, 0xFFFFFFFFu, {0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0}, 3},
    };
    for (const Row& row : rows) {
        MainFrameImpl frame;
        Calls calls;
        frame.SubscribeCommand(row.first, row.last, calls.Handler('A'));
        for (unsigned id : row.probe)
            frame.OnCommand(id);
        EXPECT_EQ(calls.seen.size(), row.expected) << row.first << ".." << row.last;
    }
}

TEST(MainFrameImpl, AbsentAndEmptyHandlersDoNothing)
{
    MainFrameImpl frame;
    // Calling an empty function object throws, so the dispatch has to test for one first.
    frame.SubscribeCommand(1, 2, MainFrameI::CommandHandler());
    frame.SubscribeCommandUI(1, 2, MainFrameI::CommandUIHandler());
    frame.SubscribeCreateControl(1, MainFrameI::CreateControlHandler());
    frame.SubscribeCustomizeToolbar(1, MainFrameI::CustomizeToolbarHandler());
    QToolBar toolBar;
    WidgetIds::SetBarId(&toolBar, 1);
    CreateControlRequest request;
    request.id = 1;
    CmdUI state(1);
    EXPECT_NO_THROW(frame.OnCommand(1));
    EXPECT_NO_THROW(frame.OnCommandUI(&state));
    EXPECT_NO_THROW(frame.OnCustomizeToolbar(&toolBar));
    EXPECT_EQ(frame.OnCreateControl(&request), 0) << "an empty handler counts as absent";
    request.id = 9;
    EXPECT_EQ(frame.OnCreateControl(&request), 0) << "no handler";
    EXPECT_EQ(frame.OnCreateControl(nullptr), 0);
    EXPECT_NO_THROW(frame.OnCustomizeToolbar(nullptr));
    EXPECT_NO_THROW(frame.OnCommandUI(nullptr));
    EXPECT_TRUE(state.IsEnabled()) << "an id without a handler leaves its state";
}

TEST(MainFrameImpl, DispatchReachesEachTableByItsKey)
{
    MainFrameImpl frame;
    QAction action(nullptr);
    frame.SubscribeCommandUI(40, 41, [](CmdUI* state) {
        state->Enable(state->GetId() == 41);
        state->SetCheck(1);
    });
    // The action starts out not checkable, and Qt ignores setChecked on such an action, so
    // SetCheck must also make it checkable.
    CmdUI disabled(40, &action);
    frame.OnCommandUI(&disabled);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(action.isChecked());
    CmdUI enabled(41);
    frame.OnCommandUI(&enabled);
    EXPECT_TRUE(enabled.IsEnabled());

    frame.SubscribeCreateControl(
        50, [](CreateControlRequest* request) { return request->onToolbar ? 1 : 0; });
    CreateControlRequest request;
    request.id = 50;
    request.onToolbar = true;
    EXPECT_EQ(frame.OnCreateControl(&request), 1);

    QToolBar toolBar;
    // The toolbar table is keyed by the bar id kept on the widget, not by the widget itself.
    WidgetIds::SetBarId(&toolBar, 353);
    QToolBar* customized = nullptr;
    frame.SubscribeCustomizeToolbar(353, [&](QToolBar* bar) { customized = bar; });
    frame.OnCustomizeToolbar(&toolBar);
    EXPECT_EQ(customized, &toolBar);
}

TEST(MainFrameImpl, AHandlerMayReplaceItselfWhileItRuns)
{
    MainFrameImpl frame;
    int first = 0;
    int second = 0;
    frame.SubscribeCommand(7, 7, [&](unsigned) {
        ++first;
        // Replaces the entry whose function is running right now, so the dispatch must keep the
        // old function alive until it returns. The new one takes over from the next command, which
        // is why both counters end at 1.
        frame.SubscribeCommand(7, 7, [&](unsigned) { ++second; });
    });
    frame.OnCommand(7);
    frame.OnCommand(7);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}
