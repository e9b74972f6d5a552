#pragma once

#include <string>
#include <vector>

#include "commonui/TnvFileDialog.h"

// Chooses one existing file, or several with TnvFileDialog::kAllowMultiSelect. The filter is
// remembered as "LastFilter".
class TnvFileOpenDlg : public TnvFileDialog
{
public:
    TnvFileOpenDlg(unsigned long flags, QWidget* parent);

    // Appends the full paths of the chosen files (the caller empties the vector first); true
    // when the vector is not empty afterwards. Cancel gives false and appends nothing.
    bool StartDialog(std::vector<std::wstring>& paths);
};
