/*
 * Runs the base class's dialog and, once it is accepted, appends the chosen paths to the caller's
 * vector.
 */
#include "commonui/TnvFileOpenDlg.h"

TnvFileOpenDlg::TnvFileOpenDlg(unsigned long flags, QWidget* parent)
    : TnvFileDialog(1, flags, parent)
{
    m_filterValueName = L"LastFilter";
}

bool TnvFileOpenDlg::StartDialog(std::vector<std::wstring>& paths)
{
    if (!RunDialog())
        return false;
    paths.insert(paths.end(), m_chosen.begin(), m_chosen.end());
    return !paths.empty();
}
