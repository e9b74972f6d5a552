// Where the main window goes when the user restores it from maximised.
#include <gtest/gtest.h>

#include "app/shell/startup/MainApp.h"

TEST(WindowPlace, RestoredWindowTakesFourFifthsOfTheScreenInItsMiddle)
{
    struct Case
    {
        QRect screen;
        QRect place;
    };
    for (const Case& c : {Case{QRect(0, 0, 1280, 800), QRect(128, 80, 1024, 640)},
                          Case{QRect(0, 0, 1920, 1050), QRect(192, 105, 1536, 840)},
                          Case{QRect(1920, 24, 1000, 700), QRect(2020, 94, 800, 560)}}) {
        EXPECT_EQ(MainApp::NormalPlace(c.screen), c.place);
    }
}
