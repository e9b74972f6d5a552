/*
 * Gives the file command tests their setting: SetUp runs the base set-up, makes a temporary folder
 * and registers the commands on m_files, and the helpers turn bare names into paths in that folder
 * or look up what an open or a save left behind.
 */
#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/TracksFileTest.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "baseui/MruManager.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"

// The file commands with their commands registered, a folder of their own for the files a test
// writes, and what they report.
class TracksFileUITest : public TracksFileTest
{
protected:
    void SetUp() override
    {
        TracksFileTest::SetUp();
        m_dir = TestPaths::MakeTempDir() + "/";
        m_files->RegisterCommands(nullptr);
    }

    std::wstring Path(const std::string& name) { return String::Utf8ToWide(m_dir + name); }

    static std::vector<std::wstring> Recent()
    {
        std::vector<std::wstring> paths;
        MruManager::GetInstance().GetAllFilenames(TracksFileUI::FIRST_RECENT, paths);
        return paths;
    }

    static boost::shared_ptr<TrackFileAttr> Attr(int id)
    {
        return TrackTreeHolder::Instance().GetFileAttr(id);
    }

    std::string m_dir;
    // These three are references to the recorders themselves, so clearing one here empties what
    // the next check reads.
    std::vector<std::wstring>& messages = ui.messages;
    std::vector<int>& saved = DocumentFixtures::RecordedEvents().saved;
    std::vector<int>& focus = DocumentFixtures::RecordedEvents().focus;
};
