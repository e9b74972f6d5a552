/*
 * Maps a pane id to a wrapper that knows the pane's title and makes its dialog later, in DoCreate;
 * so asking for a pane here builds no widgets. Ids other than these three give null, which the
 * caller must check.
 */
#include "app/shell/InfoPanes.h"

#include "app/shell/DialogPane.h"
#include "app/shell/HistogramDlg.h"
#include "app/shell/LegendDlg.h"
#include "app/shell/PaneLayoutManager.h"
#include "app/shell/ProfileDlg.h"
#include "app/shell/ShellResources.h"

std::unique_ptr<PaneWndIface> MakeInfoPane(int paneId)
{
    switch (paneId) {
        case PaneLayoutManager::LEGEND:
            return std::make_unique<DialogPane<LegendDlg>>(ShellId::LEGEND_TITLE);
        case PaneLayoutManager::PROFILE:
            return std::make_unique<DialogPane<ProfileDlg>>(ShellId::PROFILE_TITLE);
        case PaneLayoutManager::HISTOGRAM:
            return std::make_unique<DialogPane<HistogramDlg>>(ShellId::HISTOGRAM_TITLE);
        default:
            return nullptr;
    }
}
