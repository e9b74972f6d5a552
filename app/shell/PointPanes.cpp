/*
 * Puts the point list and the point properties into dialogs that can serve as panes. Each dialog
 * keeps the reason text function until BuildControls hands it to its one control, which fills the
 * dialog; OnInitDialog then sets that control up. MakePointPane picks the dialog for a pane id and
 * returns null for other ids.
 */
#include "app/shell/PointPanes.h"

#include <QVBoxLayout>

#include "app/shell/DialogPane.h"
#include "app/shell/PaneLayoutManager.h"
#include "app/shell/PointList.h"
#include "app/shell/PointPropCtrl.h"

namespace {

QVBoxLayout* FillingLayout(QWidget* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    // Without this the style's default margins would leave a border around the control.
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

PointListDlg::PointListDlg(ReasonTextFn reasonText, QWidget* parent)
    : PaneDlgBase(IDD, parent), m_reasonText(std::move(reasonText))
{}

bool PointListDlg::BuildControls()
{
    m_list = new PointList(m_reasonText, this);
    FillingLayout(this)->addWidget(m_list);
    return true;
}

bool PointListDlg::OnInitDialog()
{
    // The base goes first, and if it fails the list is left alone; m_list is set in BuildControls,
    // which must have run by the time of Init.
    if (!PaneDlgBase::OnInitDialog())
        return false;
    m_list->Init();
    return true;
}

PointPropDlg::PointPropDlg(ReasonTextFn reasonText, QWidget* parent)
    : PaneDlgBase(IDD, parent), m_reasonText(std::move(reasonText))
{}

bool PointPropDlg::BuildControls()
{
    m_grid = new PointPropCtrl(m_reasonText, this);
    FillingLayout(this)->addWidget(m_grid);
    return true;
}

bool PointPropDlg::OnInitDialog()
{
    if (!PaneDlgBase::OnInitDialog())
        return false;
    m_grid->SetUp();
    return true;
}

std::unique_ptr<PaneWndIface> MakePointPane(int paneId, ReasonTextFn reasonText)
{
    switch (paneId) {
        case PaneLayoutManager::POINTS:
            // Captured by copy, as the parameter is gone once this function returns and the dialog
            // may be made later.
            return std::make_unique<DialogPane<PointListDlg>>(PointListDlg::kTitleId, [reasonText] {
                return new PointListDlg(reasonText, nullptr);
            });
        case PaneLayoutManager::POINT_PROPERTIES:
            return std::make_unique<DialogPane<PointPropDlg>>(PointPropDlg::kTitleId, [reasonText] {
                return new PointPropDlg(reasonText, nullptr);
            });
        default:
            return nullptr;
    }
}
