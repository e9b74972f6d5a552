#pragma once

#include "app/filters/SetTimeValues.h"
#include "baseui/TnvDlgBase.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

// "Adjust Time": whether to mark the points with bad times as filtered or to generate their
// times, at which speed (classes 2 and 3) and from which start (class 2). OK stores the speed,
// limited to 0.1-1000 in the display unit, under "Settings\FilterTimeSet".
class FSetTimeDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 149,
        ID_TEXT = 2200,
        ID_MARK = 2201,
        ID_GENERATE = 2202,
        ID_SPEED_LABEL = 2203,
        ID_SPEED = 2204,
        ID_START_LABEL = 2205,
        ID_DATE = 2206,
        ID_TIME = 2207
    };

    // The request is read at each showing and filled on OK; it outlives the dialog.
    FSetTimeDlg(SetTimeRequest& request, UnitsConv::SpeedUnits units, QWidget* parent);

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"FilterTimeSet"; }
    int GetDlgVersion() const override { return 3; }
    void done(int result) override;

private:
    SetTimeRequest& m_request;
    UnitsConv::SpeedUnits m_units;
    QButtonGroup* m_choice = nullptr;
    QLabel* m_speedLabel = nullptr;
    QLineEdit* m_speed = nullptr;
    QLabel* m_startLabel = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
};
