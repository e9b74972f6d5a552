/*
 * Puts the histogram window and two read-only fields side by side in one row, where the view alone
 * has a stretch factor and so takes the spare width. BuildControls creates the view; until then
 * GetView returns null and a mouse press moves no focus.
 */
#include "app/shell/infopanes/HistogramDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/shell/infopanes/HistogramView.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"

namespace {

// The value fields' width, in classic pixels: a speed or a percent with its decimals.
const int kFieldWidth = 70;

void AddField(QGridLayout& grid, int row, int textId, const QString& text, int fieldId)
{
    // Label and field start without a parent; the dialog adopts them when BuildControls adds the
    // grid to its layout.
    auto* label = new QLabel(text);
    WidgetIds::SetControlId(label, textId);
    auto* field = new QLineEdit;
    WidgetIds::SetControlId(field, fieldId);
    field->setReadOnly(true);
    field->setFixedWidth(UiScale::Pixels(kFieldWidth, field));
    grid.addWidget(label, row, 0);
    grid.addWidget(field, row, 1);
}

}  // namespace

HistogramDlg::HistogramDlg(QWidget* parent) : PaneDlgBase(IDD, parent) {}

int HistogramDlg::GetTitleId() const
{
    return ShellId::HISTOGRAM_TITLE;
}

bool HistogramDlg::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    m_view = new HistogramView(this);
    WidgetIds::SetControlId(m_view, ID_VIEW);
    layout->addWidget(m_view, 1);
    auto* grid = new QGridLayout;
    AddField(*grid, 0, ID_SPEED_TEXT, QStringLiteral("Speed:"), ID_SPEED);
    AddField(*grid, 1, ID_PERCENT_TEXT, QStringLiteral("Percent:"), ID_PERCENT);
    // The empty third row takes the spare height, which keeps both fields at the top.
    grid->setRowStretch(2, 1);
    layout->addLayout(grid);
    return true;
}

void HistogramDlg::mousePressEvent(QMouseEvent* event)
{
    if (m_view)
        m_view->setFocus(Qt::MouseFocusReason);
    PaneDlgBase::mousePressEvent(event);
}
