/*
 * Maps a pane id to a DialogPane that creates the matching points dialog on request.
 */
#include "app/shell/points/PointPanes.h"

#include "app/shell/shared/DialogPane.h"
#include "app/shell/shared/PaneIds.h"

namespace {

template <class Pane>
std::unique_ptr<PaneWndIface> MakePane(const ReasonTextFn& reasonText)
{
    // The lambda captures its own copy of reasonText, because the reference passed in may be gone
    // when the dialog is created.
    return std::make_unique<DialogPane<Pane>>(
        Pane::kTitleId, [reasonText] { return new Pane(reasonText, nullptr); });
}

}  // namespace

std::unique_ptr<PaneWndIface> MakePointPane(ShellPane::Id paneId, ReasonTextFn reasonText)
{
    switch (paneId) {
        case ShellPane::POINTS:
            return MakePane<PointListDlg>(reasonText);
        case ShellPane::POINT_PROPERTIES:
            return MakePane<PointPropDlg>(reasonText);
        default:
            return nullptr;
    }
}
