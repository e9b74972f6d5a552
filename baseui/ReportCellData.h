#pragma once

#include <vector>

#include <QPixmap>
#include <QString>
#include <QVariant>

#include "baseui/ReportItemMetrics.h"

// The column titles and alignments of a report model (set through setHeaderData), and the
// turning of cell metrics into the values of Qt's item roles. Both report models use it.
class ReportCellData
{
public:
    // The row id lives in this role of column 0.
    static constexpr int kIdRole = Qt::UserRole;

    int GetColumnCount() const { return static_cast<int>(m_titles.size()); }
    void SetColumnCount(int count);
    bool SetHeader(int section, int role, const QVariant& value);
    QVariant Header(int section, int role) const;

    // The icons of the image strip, by index.
    void SetIcons(const std::vector<QPixmap>* icons) { m_icons = icons; }

    // The value of a display role for a cell of the column; invalid for roles it does not
    // serve.
    QVariant Cell(const ReportItemMetrics& metrics, int column, int role) const;

private:
    std::vector<QString> m_titles;
    std::vector<int> m_alignments;
    const std::vector<QPixmap>* m_icons = nullptr;
};
