#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/document/bus/FrameTick.h"
#include "app/document/files/TracksFileUI.h"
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

    // Fires the frame tick until no save is queued or writing.
    void WaitForSaves()
    {
        for (int i = 0; i < 200000 && m_files->GetSaveQueue().IsBusy(); ++i) {
            FireFrameTick();
            usleep(100);
        }
    }
    // Saves as Save does and waits; whether the file was written.
    bool SaveAndWait(int id, const std::wstring& path)
    {
        bool written = false;
        if (!m_files->Save(id, path, [&written](bool saved) { written = saved; }))
            return false;
        WaitForSaves();
        return written;
    }
    bool SaveFileAndWait(int id, bool inPlace)
    {
        bool written = false;
        if (!m_files->SaveFile(id, inPlace, [&written](bool saved) { written = saved; }))
            return false;
        WaitForSaves();
        return written;
    }
    // The question about unsaved files, waited for; whether the caller may go on.
    bool QuerySaveAllAndWait(bool ask)
    {
        int answer = -1;
        m_files->QuerySaveAll(ask, [&answer](bool goOn) { answer = goOn ? 1 : 0; });
        WaitForSaves();
        EXPECT_NE(answer, -1) << "the question was never answered";
        return answer == 1;
    }

    ScriptedFileUi ui;
    std::unique_ptr<TracksFileUI> m_files;
};
