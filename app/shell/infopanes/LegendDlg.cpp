/*
 * Fills the pane with one legend view and ties it to the program's bus. BuildControls makes the
 * view and then subscribes a handler that holds a guarded pointer to the view, not to the dialog.
 * Every run of BuildControls adds a subscription, so it should run once per dialog.
 */
#include "app/shell/infopanes/LegendDlg.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/shell/infopanes/LegendView.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/WidgetIds.h"

LegendDlg::LegendDlg(QWidget* parent) : PaneDlgBase(IDD, parent) {}

int LegendDlg::GetTitleId() const
{
    return ShellId::LEGEND_TITLE;
}

bool LegendDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_legend = new LegendView(this);
    WidgetIds::SetControlId(m_legend, ID_LEGEND);
    layout->addWidget(m_legend);
    // The bus keeps its handlers for the program's life; the legend may go before.
    const QPointer<LegendView> legend = m_legend;
    GEventManagerImpl::Instance().Subscribe(
        {GEvent::TREE_CHANGED, GEvent::FILE_SAVED, GEvent::POINTS_CHANGED, GEvent::ATTRS_CHANGED,
         GEvent::ACTIVE_CHANGED, GEvent::HIDDEN_CHANGED, GEvent::VIEW_SETTINGS,
         GEvent::UNIT_OPTIONS},
        [legend] {
            // repaint draws before the handler returns, whereas update would wait for the event
            // loop.
            if (legend)
                legend->repaint();
        },
        0);
    return true;
}

void LegendDlg::mousePressEvent(QMouseEvent* event)
{
    if (m_legend)
        m_legend->setFocus(Qt::MouseFocusReason);
    PaneDlgBase::mousePressEvent(event);
}
