#pragma once

#include <QPointer>

#include "app/shell/infopanes/HistogramView.h"
#include "baseui/PaneDlgBase.h"

// The "Histogram" pane: the histogram window (control 1700) fills the pane beside the texts
// "Speed:" and "Percent:" and their fields (1701-1704), which keep to the right edge.
class HistogramDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 140;
    static constexpr int ID_VIEW = 1700;
    static constexpr int ID_SPEED_TEXT = 1701;
    static constexpr int ID_SPEED = 1702;
    static constexpr int ID_PERCENT_TEXT = 1703;
    static constexpr int ID_PERCENT = 1704;

    explicit HistogramDlg(QWidget* parent);

    int GetTitleId() const override;
    HistogramView* GetView() const { return m_view; }

protected:
    bool BuildControls() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<HistogramView> m_view;
};
