/*
 * Turns a pane id into a new dialog pane of the matching type, which the caller owns.
 */
#include "app/shell/infopanes/InfoPanes.h"

#include "app/shell/infopanes/HistogramDlg.h"
#include "app/shell/infopanes/LegendDlg.h"
#include "app/shell/infopanes/ProfileDlg.h"
#include "app/shell/shared/DialogPane.h"
#include "app/shell/shared/PaneIds.h"
#include "app/shell/shared/ShellIds.h"

std::unique_ptr<PaneWndIface> MakeInfoPane(ShellPane::Id paneId)
{
    switch (paneId) {
        case ShellPane::LEGEND:
            // LegendDlg and HistogramDlg return these same title ids from GetTitleId, so a change
            // here needs the same change there.
            return std::make_unique<DialogPane<LegendDlg>>(ShellId::LEGEND_TITLE);
        case ShellPane::PROFILE:
            return std::make_unique<DialogPane<ProfileDlg>>(ShellId::PROFILE_TITLE);
        case ShellPane::HISTOGRAM:
            return std::make_unique<DialogPane<HistogramDlg>>(ShellId::HISTOGRAM_TITLE);
        default:
            return nullptr;
    }
}
