/*
 * Fills in one list cell on request, fetching the point from the navigator each time, so no row
 * data has to be kept in step with the track.
 */
#include "app/shell/points/PointRowProvider.h"

#include "app/shell/points/PointListCells.h"
#include "app/shell/points/PtListNav.h"

PointRowProvider::PointRowProvider(const std::set<int>& selected,
                                   boost::function<std::wstring(int)> reasonText)
    : m_selected(selected), m_reasonText(std::move(reasonText))
{}

void PointRowProvider::GetItemMetrics(int row, int column, ReportItemMetrics& metrics)
{
    if (!m_nav)
        return;
    TrackPointEx point;
    const int code = m_nav->GetPoint(row, point);
    // For a row without a point the metrics stay as the caller passed them.
    if (code == 0)
        return;
    const int index = m_nav->RowToIndex(row);
    metrics.text = PointListCells::CellText(column, index, point, m_nav->GetStartTime(),
                                            m_nav->GetTimeDigits());
    const bool valid = point.IsValid();
    if (column == PointListCells::STATUS)
        metrics.icon = PointListCells::StatusIcon(code, valid);
    if (!valid) {
        metrics.textColor = kFilteredText;
        if (m_reasonText)
            metrics.toolTip = m_reasonText(point.GetFilterReason());
    }
    // Selection is kept by point index, not row, so it still fits when filtered points are hidden.
    if (m_selected.count(index))
        metrics.backColor = kSelectedBack;
}
