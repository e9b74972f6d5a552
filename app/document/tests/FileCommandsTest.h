#pragma once

#include "app/document/bus/CommandWork.h"
#include "app/document/files/FileResources.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "testsupport/SettingsTestEnv.h"

// A test of the file and track commands: settings of its own, the commands' texts, and the
// program's document empty, with the event log cleared, when it starts and when it ends; the
// commands' long work runs on the program's background work.
class FileCommandsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterFileResources();
        TracksStateHolderImpl::EnsureCreated();
        DocumentFixtures::CloseAll();
        DocumentFixtures::RecordedEvents().Clear();
    }
    void TearDown() override { DocumentFixtures::CloseAll(); }

    CommandWork work{BackgroundWork::Instance()};
};
