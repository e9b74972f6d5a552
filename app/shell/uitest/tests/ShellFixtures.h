/*
 * Sets up what the real main window needs in a test: separate settings, an emptied document, and
 * the file and filter commands over it. Start then builds a window on those commands, and
 * OpenFilePaths drives the open queue to its end and reads the result from the track tree. The
 * tree and its state are process-wide instances, so they are emptied both before and after a test.
 */
#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include <QMainWindow>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/filters/FilterUI.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/startup/ShellResources.h"
#include "baseui/AppMessageBox.h"
#include "core/RegistryKey.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

// Settings of its own, the program's resources, an empty document, file commands with
// scripted dialogs and the filter commands.
class ShellTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so its settings environment is in place before the section is
        // chosen and the commands are made.
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(AppConstants::kAppSection);
        RegisterProgramResources();
        // Has to come before FilterUI below, which takes the tracks state from this instance.
        TracksStateHolderImpl::EnsureCreated();
        DocumentFixtures::CloseAll();
        files = std::make_unique<TracksFileUI>(ui, ui);
        filters = std::make_unique<FilterUI>(TrackTreeHolder::Instance(),
                                             TracksStateHolderImpl::Instance().GetTracksState(),
                                             GEventManagerImpl::Instance(), clock);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the commands go before the document is emptied.
        filters.reset();
        files.reset();
        DocumentFixtures::CloseAll();
    }

    // The main window, made, sized 1000 x 700 and shown.
    std::unique_ptr<MainFrame> Start()
    {
        auto frame = std::make_unique<MainFrame>(*files, *filters, clock);
        EXPECT_TRUE(frame->Create());
        frame->GetWnd()->resize(1000, 700);
        frame->GetWnd()->show();
        return frame;
    }

    // The paths of the open files, once the open queue, run by frame ticks, is idle.
    std::vector<std::wstring> OpenFilePaths()
    {
        TrackOpenQueueImpl& queue = files->GetQueue();
        // Each poll fires one tick by hand and sleeps 0.1 ms. An empty queue alone is not enough;
        // the state has to be IDLE as well.
        EXPECT_TRUE(UiTest::WaitFor([&] {
            FireFrameTick();
            usleep(100);
            return queue.GetQueueSize() == 0 && queue.GetState() == TrackOpenQueueImpl::IDLE;
        }));
        std::vector<int> ids;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
        std::vector<std::wstring> paths;
        for (int id : ids)
            paths.push_back(TrackTreeHolder::Instance().GetFileAttr(id)->path);
        return paths;
    }

    // Declared before the file commands built on it, so it is destroyed after them.
    ScriptedFileUi ui;
    std::unique_ptr<TracksFileUI> files;
    std::unique_ptr<FilterUI> filters;
    // One clock, starting at 10, shared by the filter commands and the window.
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(10);
};
