/*
 * Builds the pane and passes the list's commands on to a sink. BuildControls creates the widgets
 * and OnInitDialog then fills them in. The sink may be set before or after that: it is stored, and
 * handed to the list as soon as both exist.
 */
#include "app/shell/tracklist/TrackListDlg.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "app/shell/tracklist/TrkList.h"
#include "app/shell/tracklist/TrkPropCtrl.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"

namespace {

constexpr int kListMinimum = 150;
constexpr int kGridMinimum = 15;
constexpr int kGridHeight = 170;
constexpr int kListHeight = 400;

}  // namespace

TrackListDlg::TrackListDlg(TracksFileUI& files, QWidget* parent)
    : PaneDlgBase(kDialogId, parent), m_files(files)
{}

TrackListDlg::~TrackListDlg() = default;

void TrackListDlg::SetCommandSink(boost::function<void(unsigned)> sink)
{
    m_sendCommand = std::move(sink);
    // Before BuildControls there is no list; the stored copy is then passed on there.
    if (m_list)
        m_list->SetCommandSink(m_sendCommand);
}

bool TrackListDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    WidgetIds::SetControlId(m_splitter, kSplitterId);
    m_splitter->setChildrenCollapsible(false);
    m_list = new TrkList(m_files, m_splitter);
    m_list->setMinimumHeight(UiScale::Pixels(kListMinimum, this));
    m_list->SetCommandSink(m_sendCommand);
    m_grid = new TrkPropCtrl(m_splitter);
    m_grid->setMinimumHeight(UiScale::Pixels(kGridMinimum, this));
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_grid);
    // Extra height goes to the list, while the grid keeps its own.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({UiScale::Pixels(kListHeight, this), UiScale::Pixels(kGridHeight, this)});
    layout->addWidget(m_splitter);
    return true;
}

bool TrackListDlg::OnInitDialog()
{
    // The base call comes first because the list and grid pointers are null until BuildControls
    // has run.
    if (!PaneDlgBase::OnInitDialog())
        return false;
    m_list->Init();
    m_grid->SetUp();
    return true;
}
