#pragma once

#include <memory>

#include <boost/make_shared.hpp>

#include "app/document/FileResources.h"
#include "app/document/TracksFileUI.h"
#include "app/document/TracksStateHolderImpl.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/shell/AppConstants.h"
#include "app/shell/ShellResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/BaseUiResources.h"
#include "commonui/CommonUiResources.h"
#include "core/RegistryKey.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"

// Settings of its own, the program's resources, an empty document and file commands with
// scripted dialogs.
class ShellTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(AppConstants::kAppSection);
        RegisterBaseUiResources();
        RegisterCommonUiResources();
        RegisterFileResources();
        RegisterShellResources();
        TracksStateHolderImpl::EnsureCreated();
        DocumentFixtures::CloseAll();
        files = std::make_unique<TracksFileUI>(ui, ui);
    }
    void TearDown() override
    {
        files.reset();
        DocumentFixtures::CloseAll();
    }

    ScriptedFileUi ui;
    std::unique_ptr<TracksFileUI> files;
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(10);
};
