#pragma once

#include <string>

class FileCommandsUiI;

// The checks of the track file commands before a save writes a file of the document, each
// showing why it refuses: the file must have a point a save writes, a save over the file the
// document was read from asks first when that holds what the document does not keep, and no
// other open file may live at the path. GUI thread only.
class SaveChecks
{
public:
    // The window is not owned and outlives the checks.
    explicit SaveChecks(FileCommandsUiI& ui) : m_ui(ui) {}

    // Whether the file has a point a save writes; says so when not.
    bool CheckPointsToSave(int fileId);
    // When path is where the file was read from and that holds what the document does not
    // keep, asks whether to save under a new name (then asks for it); false when cancelled.
    bool ConfirmReplace(int fileId, std::wstring& path);
    // False, with the reason shown, when another open file than fileId lives at path.
    bool CheckPathFree(int fileId, const std::wstring& path);

private:
    // What the file at the path the file was read from holds beyond the document.
    static std::wstring NotKeptText(int fileId);
    void ShowWarning(const std::wstring& text);

    FileCommandsUiI& m_ui;
};
