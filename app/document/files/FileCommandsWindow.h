#pragma once

#include "app/document/files/FileCommandsUiI.h"
#include "app/document/treecommands/RestructureUiI.h"

// The dialogs of the track file commands and of restructuring in the program: the file
// dialogs (their folder and filter kept under "TracksDlg"), message boxes, the unsaved-files
// question and the restructure settings, all over the main window.
class FileCommandsWindow : public FileCommandsUiI, public RestructureUiI
{
public:
    int AskOpenPaths(std::vector<std::wstring>& paths) override;
    bool AskSavePath(std::wstring& path) override;
    int AskExportPath(std::wstring& path) override;
    bool AskNmeaSentences(NmeaTrackWriter& writer) override;
    int ShowMessage(const std::wstring& text, unsigned style) override;
    int AskSaveUnsaved(const std::vector<std::wstring>& names) override;
    void ShowStatus(const std::wstring& text) override;
    bool AskRebuildSettings() override;
};
