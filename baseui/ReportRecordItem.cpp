/*
 * Base behaviour of a cell: text, colours, icon and tooltip live in one metrics record that is
 * copied out whole, and the setters signal no model.
 */
#include "baseui/ReportRecordItem.h"

#include "core/String.h"

ReportRecordItem::ReportRecordItem(const std::wstring& text, unsigned itemData)
    : m_itemData(itemData)
{
    m_metrics.text = text;
}

ReportRecordItem::~ReportRecordItem() = default;

void ReportRecordItem::GetItemMetrics(ReportItemMetrics& metrics) const
{
    metrics = m_metrics;
}

bool ReportRecordItem::Draw(QPainter&, const QRect&)
{
    return false;
}

void ReportRecordItem::OnClick(const ReportClickArgs&) {}

// Compares the stored captions, not what an overriding GetItemMetrics might show.
int ReportRecordItem::Compare(const ReportRecordItem& other) const
{
    return String::CompareNoCase(m_metrics.text, other.m_metrics.text);
}

bool ReportRecordItem::OnBeginEdit()
{
    return m_editable;
}

void ReportRecordItem::OnEditChanged(const std::wstring& text)
{
    m_metrics.text = text;
}
