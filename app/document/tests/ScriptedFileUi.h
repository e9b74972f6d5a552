#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/document/files/FileCommandsUiI.h"
#include "app/document/files/OpenQueueUiI.h"
#include "baseui/AppMessageBox.h"
#include "trackio/NmeaTrackWriter.h"

// The file commands' and the open queue's dialogs, answered by the test: the open dialog
// cancelled (and counted), save paths from a
// list (an empty one cancels), one answer to the unsaved-files question, one answer (Skip) for
// every open error, OK for every message; an export goes to exportPath as exportType (-1 cancels)
// with the sentences nmeaMessages (-1 cancels); a message box gets the next of answers (OK when
// none is left); what was asked and the status bar's notes are kept.
struct ScriptedFileUi : FileCommandsUiI, OpenQueueUiI
{
    std::deque<std::wstring> savePaths;
    std::vector<std::wstring> proposed;
    int unsavedAnswer = AppMessageBox::IdYes;
    int unsavedAsked = 0;
    std::vector<std::wstring> unsavedNames;
    std::vector<std::wstring> openErrors;
    std::vector<std::wstring> messages;
    std::deque<int> answers;
    std::vector<std::wstring> statuses;
    std::wstring exportPath;
    int exportType = -1;
    std::vector<std::wstring> exportProposed;
    int nmeaMessages = NmeaTrackWriter::MSG_RMC | NmeaTrackWriter::MSG_GGA;

    int openAsked = 0;
    int openErrorAnswer = SKIP;

    int AskOpenPaths(std::vector<std::wstring>&) override
    {
        ++openAsked;
        return -1;
    }
    bool AskSavePath(std::wstring& path) override
    {
        proposed.push_back(path);
        if (savePaths.empty())
            return false;
        const std::wstring answer = savePaths.front();
        savePaths.pop_front();
        if (answer.empty())
            return false;
        path = answer;
        return true;
    }
    int AskExportPath(std::wstring& path) override
    {
        exportProposed.push_back(path);
        path = exportType < 0 ? std::wstring() : exportPath;
        return exportType;
    }
    bool AskNmeaSentences(NmeaTrackWriter& writer) override
    {
        if (nmeaMessages < 0)
            return false;
        writer.SetMessageSet(nmeaMessages);
        return true;
    }
    int ShowMessage(const std::wstring& text, unsigned) override
    {
        messages.push_back(text);
        if (answers.empty())
            return AppMessageBox::IdOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowStatus(const std::wstring& text) override { statuses.push_back(text); }
    int AskSaveUnsaved(const std::vector<std::wstring>& names) override
    {
        ++unsavedAsked;
        unsavedNames = names;
        return unsavedAnswer;
    }
    bool IsMainWindowMinimised() const override { return false; }
    void BlinkAppTitle() override {}
    int ShowOpenError(const ErrorDialog& dialog) override
    {
        openErrors.push_back(dialog.content);
        return openErrorAnswer;
    }
};
