#pragma once

#include <QPointer>

#include "app/shell/infopanes/LegendView.h"
#include "baseui/PaneDlgBase.h"

// The "Legend" pane: its legend window (control 2100) fills the pane and repaints at once after
// every change of the document, the selection, the view settings or the units.
class LegendDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 148;
    static constexpr int ID_LEGEND = 2100;

    explicit LegendDlg(QWidget* parent);

    int GetTitleId() const override;
    LegendView* GetLegend() const { return m_legend; }

protected:
    bool BuildControls() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<LegendView> m_legend;
};
