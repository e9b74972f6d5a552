/*
 * Gives the pane base its dialog and title ids, nothing more.
 */
#include "app/shell/infopanes/ProfileDlg.h"

#include "app/shell/shared/ShellIds.h"

ProfileDlg::ProfileDlg(QWidget* parent) : PaneDlgBase(IDD, parent) {}

int ProfileDlg::GetTitleId() const
{
    return ShellId::PROFILE_TITLE;
}
