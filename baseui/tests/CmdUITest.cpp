// The state a command-UI handler leaves for a caller without an action.
#include "baseui/CmdUI.h"

#include <gtest/gtest.h>

TEST(CmdUI, KeepsItsStateWithoutAnAction)
{
    CmdUI state(32803);
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_EQ(state.GetText(), L"");
    EXPECT_TRUE(state.IsShown());
    state.Enable(false);
    state.Show(false);
    state.SetCheck();
    state.SetText(L"&Save a.gpx\tCtrl+S");
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetCheck(), 1);
    EXPECT_EQ(state.GetText(), L"&Save a.gpx\tCtrl+S");
    EXPECT_FALSE(state.IsShown());
}
