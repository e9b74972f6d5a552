#pragma once

#include <memory>

#include <boost/make_shared.hpp>

#include "app/document/FileCommandsUiI.h"
#include "app/document/FileResources.h"
#include "app/document/OpenQueueUiI.h"
#include "app/document/TracksFileUI.h"
#include "app/document/TracksStateHolderImpl.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/shell/AppConstants.h"
#include "app/shell/ShellResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/BaseUiResources.h"
#include "commonui/CommonUiResources.h"
#include "core/RegistryKey.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"

// The file commands' dialogs, answered by the test.
struct ScriptedShellUi : FileCommandsUiI, OpenQueueUiI
{
    int unsavedAnswer = AppMessageBox::IdCancel;
    int unsavedAsked = 0;
    std::vector<std::wstring> messages;

    int AskOpenPaths(std::vector<std::wstring>&) override { return -1; }
    bool AskSavePath(std::wstring&) override { return false; }
    int AskExportPath(std::wstring& path) override
    {
        path.clear();
        return -1;
    }
    int ShowMessage(const std::wstring& text, unsigned) override
    {
        messages.push_back(text);
        return AppMessageBox::IdOk;
    }
    int AskSaveUnsaved(const std::vector<std::wstring>&) override
    {
        ++unsavedAsked;
        return unsavedAnswer;
    }
    bool IsMainWindowMinimised() const override { return false; }
    void BlinkAppTitle() override {}
    int ShowOpenError(const ErrorDialog&) override { return SKIP; }
};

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

    ScriptedShellUi ui;
    std::unique_ptr<TracksFileUI> files;
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(10);
};
