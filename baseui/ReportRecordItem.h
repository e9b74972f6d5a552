#pragma once

#include <string>

#include <QRect>

#include "baseui/ReportItemMetrics.h"

class QPainter;
class QWidget;
class ReportControl;

// Where a click on a cell landed: the control, the cell's rectangle in the coordinates of the
// view's viewport, and the press point there.
struct ReportClickArgs
{
    ReportControl* control = nullptr;
    QWidget* viewport = nullptr;
    QRect cellRect;
    QPoint point;
};

// One cell of a record. The base shows a text and carries the item data (the row id for item
// 0); derived items draw themselves, take clicks, hold check boxes or take in-place edits.
class ReportRecordItem
{
public:
    explicit ReportRecordItem(const std::wstring& text = std::wstring(), unsigned itemData = 0);
    virtual ~ReportRecordItem();

    ReportRecordItem(const ReportRecordItem&) = delete;
    ReportRecordItem& operator=(const ReportRecordItem&) = delete;

    unsigned GetItemData() const { return m_itemData; }
    void SetItemData(unsigned data) { m_itemData = data; }
    const std::wstring& GetCaption() const { return m_metrics.text; }
    void SetCaption(const std::wstring& text) { m_metrics.text = text; }
    void SetTextColor(ColorRef color) { m_metrics.textColor = color; }
    void SetBackgroundColor(ColorRef color) { m_metrics.backColor = color; }
    void SetBold(bool bold) { m_metrics.bold = bold; }
    int GetIconIndex() const { return m_metrics.icon; }
    void SetIconIndex(int icon) { m_metrics.icon = icon; }
    void SetToolTip(const std::wstring& text) { m_metrics.toolTip = text; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }

    // Check boxes: an item without one answers -1.
    bool HasCheckbox() const { return m_hasCheckbox; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    virtual void GetItemMetrics(ReportItemMetrics& metrics) const;
    // Draws the cell itself; false leaves the drawing to the view.
    virtual bool Draw(QPainter& painter, const QRect& cellRect);
    // A left click on the cell (after the view's own handling).
    virtual void OnClick(const ReportClickArgs& args);
    // Orders two items of one column: below 0 when this one sorts first.
    virtual int Compare(const ReportRecordItem& other) const;
    // In-place editing: OnBeginEdit may refuse (false); OnEditChanged gets the accepted text
    // (Escape never reaches it). The default takes the text as the caption.
    virtual bool OnBeginEdit();
    virtual void OnEditChanged(const std::wstring& text);

protected:
    void SetHasCheckbox(bool has) { m_hasCheckbox = has; }

private:
    ReportItemMetrics m_metrics;
    unsigned m_itemData;
    bool m_editable = false;
    bool m_hasCheckbox = false;
    bool m_checked = false;
};
