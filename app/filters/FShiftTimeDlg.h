#pragma once

#include <random>

#include "baseui/TnvDlgBase.h"
#include "core/Time.h"

class QDateEdit;
class QTimeEdit;

// "Shift Time": the new local time of the first timed point; "Randomize" picks a day 2 to
// 3652 days back from now, at the present time of day.
class FShiftTimeDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 150,
        ID_DATE = 2251,
        ID_TIME = 2252,
        ID_RANDOMIZE = 2253
    };

    // The start is shown at each showing and set on OK; it outlives the dialog.
    FShiftTimeDlg(Time& localStart, QWidget* parent);

    // Makes Randomize repeatable.
    void Seed(unsigned seed) { m_random.seed(seed); }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"FilterTimeShift"; }
    int GetDlgVersion() const override { return 4; }
    void done(int result) override;

private:
    void Randomize();

    Time& m_start;
    std::mt19937 m_random;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
};
