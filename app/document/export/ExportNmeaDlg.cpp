/*
 * Lets the user pick NMEA sentences and shows at once what the choice means for the file.
 * BuildControls makes the boxes and the note, and Exchange then moves the choice between boxes,
 * settings and writer: once when the dialog opens, at each click and again on OK. Sentence boxes
 * match the settings' entries by position, and parameter boxes match PARAMS the same way, so the
 * lists must keep the same order. Cancel skips the storing but does not put the writer's message
 * set back.
 */
#include "app/document/export/ExportNmeaDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "baseui/AppMessageBox.h"
#include "baseui/CXColorStatic.h"
#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"
#include "trackio/NmeaTrackWriter.h"

namespace {

// One read-only row: its box is checked while the bit is set in the writer's GetParamsSet.
struct Param
{
    const char* label;
    int bit;  // an NmeaTrackWriter::Param
};

// In the order of the boxes from ExportNmeaDlg::ID_FIRST_PARAM on.
const Param PARAMS[] = {
    {"Lat/lon (*)", NmeaTrackWriter::PARAM_POSITION},
    {"Date (*)", NmeaTrackWriter::PARAM_DATE},
    {"Time (*)", NmeaTrackWriter::PARAM_TIME},
    {"Elevation", NmeaTrackWriter::PARAM_ELEVATION},
    {"Satellites in view", NmeaTrackWriter::PARAM_SATELLITES},
    {"PDOP", NmeaTrackWriter::PARAM_PDOP},
    {"HDOP", NmeaTrackWriter::PARAM_HDOP},
    {"VDOP", NmeaTrackWriter::PARAM_VDOP},
};

const ColorRef NOTE_WARNING = ColorRefs::Make(255, 0, 0);

}  // namespace

// m_settings reads the stored choice while it is constructed, before any box exists; the writer is
// first changed by Exchange.
ExportNmeaDlg::ExportNmeaDlg(NmeaTrackWriter& writer, QWidget* parent)
    : TnvDlgBase(IDD, parent), m_writer(writer)
{}

QWidget* ExportNmeaDlg::BuildSentences()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8("Sentences to write:"), column));
    for (const ExportNmeaSettings::Entry& entry : m_settings.Entries()) {
        auto* box = new QCheckBox(QString::fromWCharArray(entry.row.text), column);
        WidgetIds::SetControlId(box, entry.row.controlId);
        // Qt emits clicked for the user's clicks but not for setChecked, so filling the boxes in
        // Exchange(false) does not call Exchange again.
        connect(box, &QCheckBox::clicked, this, [this] { Exchange(true); });
        layout->addWidget(box);
        m_sentences.push_back(box);
    }
    layout->addStretch();
    return column;
}

QWidget* ExportNmeaDlg::BuildParams()
{
    auto* column = new QWidget(this);
    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8("Output parameters:"), column), 0, 0, 1, 2);
    // Grid row 0 holds the title, so the parameters start at 1 and the id subtracts it again: the
    // first box gets 2160, the eighth 2167. A ninth would collide with ID_NOTE, 2168.
    int row = 1;
    for (const Param& param : PARAMS) {
        layout->addWidget(new QLabel(QString::fromUtf8(param.label), column), row, 0);
        auto* box = new QCheckBox(column);
        WidgetIds::SetControlId(box, ID_FIRST_PARAM + row - 1);
        // Exchange writes these boxes and never reads them, so the user must not be able to change
        // them.
        box->setEnabled(false);
        layout->addWidget(box, row++, 1);
        m_params.push_back(box);
    }
    return column;
}

bool ExportNmeaDlg::BuildControls()
{
    setWindowTitle(QString::fromUtf8("Export to NMEA"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(BuildSentences());
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    columns->addWidget(line);
    columns->addWidget(BuildParams());
    layout->addLayout(columns);
    m_note = new CXColorStatic(this);
    m_note->setText(
        QString::fromUtf8("(*) Required if the exported file should be compatible with Brenvolt."));
    m_note->setWordWrap(true);
    WidgetIds::SetControlId(m_note, ID_NOTE);
    layout->addWidget(m_note);
    AddOkCancel(*this, *layout);
    return true;
}

bool ExportNmeaDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    // Besides filling the boxes this gives the writer the stored choice, so it is set even when
    // the user clicks nothing.
    Exchange(false);
    return true;
}

void ExportNmeaDlg::Exchange(bool fromControls)
{
    std::deque<ExportNmeaSettings::Entry>& entries = m_settings.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (fromControls)
            entries[i].state = m_sentences[i]->isChecked() ? 1 : 0;
        else
            m_sentences[i]->setChecked(entries[i].state == 1);
    }
    // Must come before GetParamsSet, because the parameters follow from the sentences just set.
    m_writer.SetMessageSet(m_settings.GetMessageSet());
    const int params = m_writer.GetParamsSet();
    for (size_t i = 0; i < m_params.size(); ++i)
        m_params[i]->setChecked((params & PARAMS[i].bit) != 0);
    // The OK button is found by its object name "1". It is disabled while no sentence is checked,
    // since the message set is then 0.
    if (auto* ok = findChild<QPushButton*>("1"))
        ok->setEnabled(m_settings.GetMessageSet() != 0);
    m_note->SetTextColor(NmeaTrackWriter::AreParamsOkForTrack(params)
                             ? ColorRefs::FromQColor(palette().color(QPalette::WindowText))
                             : NOTE_WARNING);
}

void ExportNmeaDlg::done(int result)
{
    if (result == AppMessageBox::IdOk) {
        // Store writes the entries' states, not the boxes, so the boxes are read first.
        Exchange(true);
        m_settings.Store();
    }
    TnvDlgBase::done(result);
}
