#pragma once

#include <set>
#include <string>

#include <boost/function.hpp>

#include "baseui/ReportItemMetrics.h"

class PtListNavI;

// The one record behind every row of the point list: reads the row's point from the navigator
// (whose one-row cache serves the row's other cells) and gives a cell's text, status icon,
// colours and, for a filtered point, its filter reason as tooltip. Holds nothing per row.
class PointRowProvider : public ReportVirtualProviderI
{
public:
    static constexpr ColorRef kFilteredText = 0xA0A0A0;
    static constexpr ColorRef kSelectedBack = 0xE6FFE6;

    // The selected point indexes and the reason names outlive the provider.
    PointRowProvider(const std::set<int>& selected, boost::function<std::wstring(int)> reasonText);

    // Not owned; null for no rows.
    void SetNav(PtListNavI* nav) { m_nav = nav; }
    void GetItemMetrics(int row, int column, ReportItemMetrics& metrics) override;

private:
    PtListNavI* m_nav = nullptr;
    const std::set<int>& m_selected;
    boost::function<std::wstring(int)> m_reasonText;
};
