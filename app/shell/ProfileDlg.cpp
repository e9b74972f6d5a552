/*
 * Gives the profile pane its dialog id and title id.
 */
#include "app/shell/ProfileDlg.h"

#include "app/shell/ShellResources.h"

ProfileDlg::ProfileDlg(QWidget* parent) : PaneDlgBase(IDD, parent) {}

int ProfileDlg::GetTitleId() const
{
    return ShellId::PROFILE_TITLE;
}
