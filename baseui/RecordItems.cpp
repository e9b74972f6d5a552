/*
 * Report cells that specialise the common record item: one sorts by its check box, one shows its
 * status as an icon, and one paints a colour and lets the user pick another. The colour cell makes
 * its popup on a click and deletes it when clicked again or destroyed.
 */
#include "baseui/RecordItems.h"

#include <QPainter>
#include <QWidget>

#include "baseui/CustomItemColorPopup.h"
#include "baseui/ReportControl.h"

RecordItemCheck::RecordItemCheck(int checked)
{
    SetHasCheckbox(true);
    SetChecked(checked != 0);
}

int RecordItemCheck::Compare(const ReportRecordItem& other) const
{
    // Unchecked against checked gives 0 - 1 = -1; equal states give 0.
    return (IsChecked() ? 1 : 0) - (other.IsChecked() ? 1 : 0);
}

RecordItemStatus::RecordItemStatus(int status) : m_status(status)
{
    SetIconIndex(status);
}

void RecordItemStatus::SetStatus(int status)
{
    m_status = status;
    SetIconIndex(status);
}

RecordItemColor::RecordItemColor(ColorRef color) : m_color(color) {}

RecordItemColor::~RecordItemColor()
{
    // An open popup must not call back into a deleted item.
    delete m_popup.data();
}

void RecordItemColor::SetColor(ColorRef color)
{
    m_color = color;
}

void RecordItemColor::OnValueChanged(ColorRef color)
{
    // Sets the colour directly, so an override of SetColor is not called for a picked colour.
    m_color = color;
}

bool RecordItemColor::Draw(QPainter& painter, const QRect& cellRect)
{
    const QRect swatch = cellRect.adjusted(2, 2, -2, -2);
    if (swatch.isEmpty())
        return true;
    painter.fillRect(swatch, ColorRefs::ToQColor(m_color));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline extends a pixel past the rectangle at the right and bottom, so the
    // rectangle is shrunk to keep the border on the fill.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    return true;
}

void RecordItemColor::OnClick(const ReportClickArgs& args)
{
    if (!args.viewport)
        return;
    delete m_popup.data();
    const QPoint top = args.viewport->mapToGlobal(args.cellRect.topRight());
    m_popup = new CustomItemColorPopup(this, m_color, m_defaultColor, args.control);
    m_popup->Open(QRect(top, QSize(0, args.cellRect.height())));
}
