#include "app/shell/points/PointPanes.h"

#include "app/shell/frame/DialogPane.h"
#include "app/shell/frame/PaneLayoutManager.h"

namespace {

template <class Pane>
std::unique_ptr<PaneWndIface> MakePane(const ReasonTextFn& reasonText)
{
    return std::make_unique<DialogPane<Pane>>(
        Pane::kTitleId, [reasonText] { return new Pane(reasonText, nullptr); });
}

}  // namespace

std::unique_ptr<PaneWndIface> MakePointPane(int paneId, ReasonTextFn reasonText)
{
    switch (paneId) {
        case PaneLayoutManager::POINTS:
            return MakePane<PointListDlg>(reasonText);
        case PaneLayoutManager::POINT_PROPERTIES:
            return MakePane<PointPropDlg>(reasonText);
        default:
            return nullptr;
    }
}
