#include "app/shell/infopanes/InfoPanes.h"

#include "app/shell/frame/DialogPane.h"
#include "app/shell/frame/PaneLayoutManager.h"
#include "app/shell/infopanes/HistogramDlg.h"
#include "app/shell/infopanes/LegendDlg.h"
#include "app/shell/infopanes/ProfileDlg.h"
#include "app/shell/startup/ShellResources.h"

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
