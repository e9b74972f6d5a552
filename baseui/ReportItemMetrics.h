#pragma once

#include <string>

#include "baseui/ColorRef.h"

// What a report cell shows. Record items and virtual-list providers fill the same record, so
// that the models and the delegate treat both alike.
struct ReportItemMetrics
{
    // Stands for "no colour of its own": the view's palette decides.
    static constexpr ColorRef kDefaultColor = 0xFF000000u;

    std::wstring text;
    ColorRef textColor = kDefaultColor;
    ColorRef backColor = kDefaultColor;
    bool bold = false;
    int icon = -1;  // index into the control's image strip, -1 for none
    std::wstring toolTip;
};

// Gives the cells of a virtual list. It is asked only for cells the view shows.
class ReportVirtualProviderI
{
public:
    virtual ~ReportVirtualProviderI() = default;
    // Fills the metrics of the cell; they arrive with their defaults set.
    virtual void GetItemMetrics(int row, int column, ReportItemMetrics& metrics) = 0;
};
