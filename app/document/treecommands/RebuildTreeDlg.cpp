/*
 * Lets the user choose two time gaps with sliders and one option with a check box, and stores them
 * only on OK. BuildControls makes the widgets, OnInitDialog fills them from the settings, and done
 * writes them back. In between, the values live in the widgets alone, and UpdateTexts rewrites
 * both labels from the bar positions. The folder bar holds steps, so its value is divided by
 * FOLDER_STEP on the way in and multiplied on the way out.
 */
#include "app/document/treecommands/RebuildTreeDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"
#include "commonui/Translator.h"
#include "core/Locale.h"

namespace {

// The folder bar counts steps of this many minutes.
const int FOLDER_STEP = 10;
// The bars' ranges: the segment gap in minutes, the folder gap in steps.
const int SEGMENT_GAP_MAX = 10;
// 60 steps of 10 minutes let the bar reach 600 minutes, ten hours.
const int FOLDER_STEPS_MAX = 60;
const int MINUTES_PER_HOUR = 60;

QSlider* MakeBar(QWidget* parent, int id, int minimum, int maximum)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    WidgetIds::SetControlId(bar, id);
    bar->setRange(minimum, maximum);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

}  // namespace

// m_keepBreaks reads m_settings here, so m_settings must stay declared before it in the class.
RebuildTreeDlg::RebuildTreeDlg(QWidget* parent)
    : TnvDlgBase(IDD, parent), m_keepBreaks(m_settings.keepBreaks.Get())
{}

bool RebuildTreeDlg::BuildControls()
{
    setWindowTitle(QString::fromUtf8("Restructure Track"));
    auto* layout = new QVBoxLayout(this);
    m_segmentText = new QLabel(this);
    WidgetIds::SetControlId(m_segmentText, ID_SEGMENT_TEXT);
    m_segmentBar = MakeBar(this, ID_SEGMENT_BAR, 1, SEGMENT_GAP_MAX);
    m_folderText = new QLabel(this);
    WidgetIds::SetControlId(m_folderText, ID_FOLDER_TEXT);
    m_folderBar = MakeBar(this, ID_FOLDER_BAR, 1, FOLDER_STEPS_MAX);
    m_keepBox = new QCheckBox(QString::fromUtf8("&Preserve original breaks"), this);
    WidgetIds::SetControlId(m_keepBox, ID_KEEP_BREAKS);
    // The casts give the list one element type, which the loop needs; the list's order is the
    // order from top to bottom.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_segmentText), static_cast<QWidget*>(m_segmentBar),
          static_cast<QWidget*>(m_folderText), static_cast<QWidget*>(m_folderBar),
          static_cast<QWidget*>(m_keepBox)})
        layout->addWidget(widget);
    AddOkCancel(*this, *layout);
    connect(m_segmentBar, &QSlider::valueChanged, this, [this] { UpdateTexts(); });
    connect(m_folderBar, &QSlider::valueChanged, this, [this] { UpdateTexts(); });
    return true;
}

bool RebuildTreeDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    m_segmentBar->setValue(m_settings.segThreshold.Get());
    // Whole steps only: a stored 65 becomes step 6, and OK then stores 60. A value under 10 gives
    // 0, which the slider raises to its minimum of 1.
    m_folderBar->setValue(m_settings.folderThreshold.Get() / FOLDER_STEP);
    m_keepBox->setChecked(m_keepBreaks);
    // A bar already at the stored value sends no valueChanged, so the labels are filled here in
    // any case.
    UpdateTexts();
    return true;
}

void RebuildTreeDlg::UpdateTexts()
{
    m_segmentText->setText(QString::fromStdWString(Translator::Format(
        TreeCommandStringId::NEW_SEGMENT_GAP, Locale::GetIntString(m_segmentBar->value()))));
    // Step 9 is 90 minutes, shown as 1 hour and 30 minutes.
    const int minutes = m_folderBar->value() * FOLDER_STEP;
    m_folderText->setText(QString::fromStdWString(Translator::Format(
        TreeCommandStringId::NEW_FOLDER_GAP, Locale::GetIntString(minutes / MINUTES_PER_HOUR),
        Locale::GetIntString(minutes % MINUTES_PER_HOUR))));
}

void RebuildTreeDlg::done(int result)
{
    if (result == AppMessageBox::IdOk) {
        m_settings.segThreshold.Set(m_segmentBar->value());
        m_settings.folderThreshold.Set(m_folderBar->value() * FOLDER_STEP);
        m_settings.keepBreaks.Set(m_keepBox->isChecked());
    }
    TnvDlgBase::done(result);
}
