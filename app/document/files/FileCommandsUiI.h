#pragma once

#include <string>
#include <vector>

#include "app/document/export/ExportUiI.h"

// The dialogs the track file commands need: the open and save dialogs, the unsaved-files
// question and the status bar, beside those of the Export command. The program shows Qt
// dialogs; tests script it.
class FileCommandsUiI : public ExportUiI
{
public:
    // The chosen paths and the type of the chosen filter (0 detects); -1 when cancelled.
    virtual int AskOpenPaths(std::vector<std::wstring>& paths) = 0;
    // path proposes a name and receives the chosen one; false when cancelled.
    virtual bool AskSavePath(std::wstring& path) = 0;
    // AppMessageBox::IdYes saves them, IdNo saves nothing, IdCancel cancels.
    virtual int AskSaveUnsaved(const std::vector<std::wstring>& names) = 0;
    // A note in the status bar, shown until other work shows there; an empty one clears it.
    virtual void ShowStatus(const std::wstring& text) = 0;
};
