#pragma once

#include <string>

#include "commonui/TnvFileDialog.h"

class QString;

// Chooses the path to save one file under. The proposed name loses the characters that file
// names may not hold, and gets the extension of the chosen filter; changing the filter swaps
// the extension of the typed name; on OK a name without that extension gets it appended, and
// replacing an existing file is asked first (No keeps the dialog open). The filter is
// remembered as "LastSaveFilter".
class TnvFileSaveDlg : public TnvFileDialog
{
public:
    TnvFileSaveDlg(unsigned long flags, QWidget* parent);

    // path proposes folder and name; on OK it becomes the full path chosen and the result is
    // true. Cancel gives false and leaves path unchanged.
    bool StartDialog(std::wstring& path);

protected:
    // The name with the extension of the dialog's current filter (FileDialogNames).
    void AddExtention(std::wstring& name, bool replace) const;
    // The typed name with the extension appended and enclosing quotation marks removed, made
    // full with the dialog's folder.
    std::wstring GetFullCorrectedPath() const;

    void OnInitDone(QFileDialog& dialog) override;
    bool OnFileOk(QFileDialog& dialog) override;
    void OnTypeChange();

private:
    int CurrentFilterIndex() const;
    QString TypedName() const;

    std::wstring m_initialName;
    QFileDialog* m_dialog = nullptr;
    std::wstring m_nameBeforeTypeChange;
};
