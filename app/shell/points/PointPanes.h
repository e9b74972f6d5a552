#pragma once

#include <memory>
#include <string>

#include <QVBoxLayout>
#include <boost/function.hpp>

#include "app/shell/points/PointList.h"
#include "app/shell/points/PointPropCtrl.h"
#include "app/shell/shared/PaneIds.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/PaneDlgBase.h"

class PaneWndIface;

// Names a filter reason value.
typedef boost::function<std::wstring(int)> ReasonTextFn;

// A pane that one control of the points fills edge to edge: the control is made with the
// dialog's controls and set up once the dialog opens.
template <class Control, void (Control::*SetUp)(), unsigned Idd, int TitleId>
class FillingPointPane : public PaneDlgBase
{
public:
    static constexpr unsigned IDD = Idd;
    static constexpr int kTitleId = TitleId;

    FillingPointPane(ReasonTextFn reasonText, QWidget* parent)
        : PaneDlgBase(IDD, parent), m_reasonText(std::move(reasonText))
    {}

    int GetTitleId() const override { return kTitleId; }
    // Null before the window is made.
    Control* GetControl() const { return m_control; }

protected:
    bool BuildControls() override
    {
        m_control = new Control(m_reasonText, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_control);
        return true;
    }
    bool OnInitDialog() override
    {
        if (!PaneDlgBase::OnInitDialog())
            return false;
        (m_control->*SetUp)();
        return true;
    }

private:
    ReasonTextFn m_reasonText;
    Control* m_control = nullptr;
};

// The "Points" pane: the point list (control 1300) fills it.
class PointListDlg
    : public FillingPointPane<PointList, &PointList::Init, 132, ShellId::POINTS_TITLE>
{
public:
    using FillingPointPane::FillingPointPane;
    PointList* GetList() const { return GetControl(); }
};

// The "Point Properties" pane: the grid of the current point's values (control 1302) fills it.
class PointPropDlg : public FillingPointPane<PointPropCtrl, &PointPropCtrl::SetUp, 133,
                                             ShellId::POINT_PROPERTIES_TITLE>
{
public:
    using FillingPointPane::FillingPointPane;
    PointPropCtrl* GetGrid() const { return GetControl(); }
};

// The window of the points or point properties pane; null for another pane.
std::unique_ptr<PaneWndIface> MakePointPane(ShellPane::Id paneId, ReasonTextFn reasonText);
