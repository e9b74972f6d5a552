/*
 * Turns the metrics of a cell into the values a Qt view asks for role by role, and keeps each
 * column's title and alignment. The two column vectors grow and shrink together, so the length of
 * the titles bounds the access to both. Roles or columns without a value yield an invalid
 * QVariant, which leaves the view its default.
 */
#include "baseui/ReportCellData.h"

#include <algorithm>

#include <QBrush>
#include <QFont>

void ReportCellData::SetColumnCount(int count)
{
    const size_t size = static_cast<size_t>(std::max(count, 0));
    m_titles.resize(size);
    // Only added columns get the default alignment; those already present keep theirs.
    m_alignments.resize(size, Qt::AlignLeft | Qt::AlignVCenter);
}

bool ReportCellData::SetHeader(int section, int role, const QVariant& value)
{
    if (section < 0 || section >= GetColumnCount())
        return false;
    // QAbstractItemModel::setHeaderData defaults to EditRole, so a title is taken under either
    // role.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        m_titles[static_cast<size_t>(section)] = value.toString();
    else if (role == Qt::TextAlignmentRole)
        m_alignments[static_cast<size_t>(section)] = value.toInt();
    else
        return false;
    return true;
}

QVariant ReportCellData::Header(int section, int role) const
{
    if (section < 0 || section >= GetColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_titles[static_cast<size_t>(section)];
    if (role == Qt::TextAlignmentRole)
        return m_alignments[static_cast<size_t>(section)];
    return {};
}

static QColor ToColor(ColorRef color)
{
    return ColorRefs::ToQColor(color);
}

QVariant ReportCellData::Cell(const ReportItemMetrics& metrics, int column, int role) const
{
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdWString(metrics.text);
        case Qt::ToolTipRole:
            return metrics.toolTip.empty() ? QVariant() : QString::fromStdWString(metrics.toolTip);
        case Qt::ForegroundRole:
            if (metrics.textColor == ReportItemMetrics::kDefaultColor)
                return {};
            return QBrush(ToColor(metrics.textColor));
        case Qt::BackgroundRole:
            if (metrics.backColor == ReportItemMetrics::kDefaultColor)
                return {};
            return QBrush(ToColor(metrics.backColor));
        case Qt::FontRole:
            if (!metrics.bold)
                return {};
            {
                // Only the weight is set, so the family and size still come from the view's font
                // when the delegate resolves it.
                QFont font;
                font.setBold(true);
                return font;
            }
        case Qt::DecorationRole:
            // A negative index means no icon, and so does one past the strip: with three icons,
            // index 3 draws nothing.
            if (!m_icons || metrics.icon < 0 || metrics.icon >= static_cast<int>(m_icons->size()))
                return {};
            return (*m_icons)[static_cast<size_t>(metrics.icon)];
        case Qt::TextAlignmentRole:
            if (column < 0 || column >= GetColumnCount())
                return {};
            return m_alignments[static_cast<size_t>(column)];
        default:
            return {};
    }
}
