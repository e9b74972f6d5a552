#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/document/FrameTick.h"
#include "app/document/TracksFileUI.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/ScriptedFileUi.h"

// A test of the file commands with scripted dialogs, which opens files through the open queue
// as the program does.
class TracksFileTest : public FileCommandsTest
{
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        m_files = std::make_unique<TracksFileUI>(ui, ui);
    }
    void TearDown() override
    {
        m_files.reset();
        FileCommandsTest::TearDown();
    }

    // Opens the file through the queue and returns the new file id (0 when none came).
    int Open(const std::wstring& path)
    {
        std::vector<int> before;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, before);
        m_files->GetQueue().OpenFile(path);
        for (int i = 0; i < 20000 && (m_files->GetQueue().GetQueueSize() > 0 ||
                                      m_files->GetQueue().GetState() != TrackOpenQueueImpl::IDLE);
             ++i) {
            FireFrameTick();
            usleep(100);
        }
        // The ticks after the merge write the recent-file list.
        FireFrameTick();
        FireFrameTick();
        std::vector<int> after;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, after);
        return after.size() > before.size() ? after.back() : 0;
    }

    ScriptedFileUi ui;
    std::unique_ptr<TracksFileUI> m_files;
};
