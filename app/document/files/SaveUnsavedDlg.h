#pragma once

#include <string>
#include <vector>

#include "baseui/TnvDlgBase.h"

class QListWidget;

// Lists the open track files with unsaved changes and asks whether to save them: DoModal gives
// AppMessageBox::IdYes for "&Yes", IdNo for "&No" and IdCancel for "Cancel" or any other way of
// closing. The caller fills
// the item list (the file names) before DoModal and does the saving.
class SaveUnsavedDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 135,
        ID_LIST = 1450,
        ID_YES = 1451,
        ID_NO = 1452,
        ID_CANCEL = 1453
    };

    SaveUnsavedDlg();

    std::vector<std::wstring>& Items() { return m_items; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"SaveUnsavedDlg"; }

private:
    void AddButton(class QHBoxLayout* row, int id, const char* text, int result);

    QListWidget* m_list = nullptr;
    std::vector<std::wstring> m_items;
};
