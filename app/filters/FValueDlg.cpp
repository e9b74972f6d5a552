/*
 * Builds a grid with one label and one edit box per row of ValueFilterRows::ROWS and turns the
 * typed texts into filter records. BuildControls makes the boxes, OnInitDialog empties them, and
 * GetFilters reads them back in row order, so the position in m_edits is what ties a text to its
 * row. Labels and records use the measuring system read once in the constructor.
 */
#include "app/filters/FValueDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"

FValueDlg::FValueDlg(QWidget* parent)
    : TnvDlgBase(IDD, parent), m_system(OptUnits::GetInstance().GetMeasuringSystem())
{}

bool FValueDlg::BuildControls()
{
    setWindowTitle(QString::fromUtf8("Filter by Value"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < ValueFilterRows::ROW_COUNT; ++i) {
        const ValueFilterRows::Row& row = ValueFilterRows::ROWS[i];
        m_labels[i] =
            new QLabel(QString::fromStdWString(ValueFilterRows::LabelText(row, m_system)), this);
        WidgetIds::SetControlId(m_labels[i], row.labelControlId);
        m_edits[i] = new QLineEdit(this);
        WidgetIds::SetControlId(m_edits[i], row.editId);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_edits[i], i, 1);
        // The minimum speed cannot be filled in.
        if (i == ValueFilterRows::HIDDEN_ROW) {
            // Hidden rather than left out, so the row keeps its place in both arrays and
            // GetFilters still passes a text for it.
            m_labels[i]->setVisible(false);
            m_edits[i]->setVisible(false);
        }
    }
    layout->addLayout(grid);
    auto* hint = new QLabel(
        QString::fromUtf8("Hint: you can use g-notation\nfor acceleration as 0.1 g"), this);
    WidgetIds::SetControlId(hint, ID_HINT);
    hint->setVisible(false);
    layout->addWidget(hint);
    AddOkCancel(*this, *layout);
    return true;
}

bool FValueDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    // The boxes must exist by now, so BuildControls has to run first.
    for (QLineEdit* edit : m_edits)
        edit->clear();
    return true;
}

std::vector<ValueFilterRows::Record> FValueDlg::GetFilters() const
{
    std::vector<std::wstring> texts;
    for (const QLineEdit* edit : m_edits)
        texts.push_back(edit ? edit->text().toStdWString() : std::wstring());
    return ValueFilterRows::GetFilters(texts, m_system);
}
