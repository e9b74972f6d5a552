#pragma once

#include <vector>

#include "app/filters/ValueFilterRows.h"
#include "baseui/TnvDlgBase.h"

class QLineEdit;
class QLabel;

// "Filter by Value": one limit per row, typed in the user's units; every showing starts with
// empty boxes. The minimum speed row and the hint about g stay hidden.
class FValueDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 136,
        ID_HINT = 1562
    };

    explicit FValueDlg(QWidget* parent);

    // The filters of the rows filled in, after OK.
    std::vector<ValueFilterRows::Record> GetFilters() const;

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"FilterValue"; }
    int GetDlgVersion() const override { return 1; }

private:
    UnitsConv::MeasuringSystem m_system;
    QLineEdit* m_edits[ValueFilterRows::ROW_COUNT] = {};
    QLabel* m_labels[ValueFilterRows::ROW_COUNT] = {};
};
