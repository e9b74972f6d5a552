#pragma once

#include <memory>
#include <string>

#include <boost/function.hpp>

#include "baseui/PaneDlgBase.h"

class PaneWndIface;
class PointList;
class PointPropCtrl;

// Names a filter reason value.
typedef boost::function<std::wstring(int)> ReasonTextFn;

// The "Points" pane: the point list (control 1300) fills it.
class PointListDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 132;
    static constexpr int kTitleId = 61402;

    PointListDlg(ReasonTextFn reasonText, QWidget* parent);

    int GetTitleId() const override { return kTitleId; }
    // Null before the window is made.
    PointList* GetList() const { return m_list; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;

private:
    ReasonTextFn m_reasonText;
    PointList* m_list = nullptr;
};

// The "Point Properties" pane: the grid of the current point's values (control 1302) fills it.
class PointPropDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 133;
    static constexpr int kTitleId = 61404;

    PointPropDlg(ReasonTextFn reasonText, QWidget* parent);

    int GetTitleId() const override { return kTitleId; }
    PointPropCtrl* GetGrid() const { return m_grid; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;

private:
    ReasonTextFn m_reasonText;
    PointPropCtrl* m_grid = nullptr;
};

// The window of the points (3) or point properties (5) pane; null for another pane id.
std::unique_ptr<PaneWndIface> MakePointPane(int paneId, ReasonTextFn reasonText);
