/*
 * Creates two framed panels and a check box once, then fills the panels from scratch as often as
 * needed. A link carries a command number; clicking it queues that number for the main window's
 * command bars and sets m_clicked, which the next window activation uses up to refill the panels.
 * m_recentIds is rebuilt along with the recent links and tells the click handler which numbers
 * stand for recent files. BuildControls must run before OnInitDialog, which uses the widgets it
 * makes.
 */
#include "app/shell/help/QuickLaunchDlg.h"

#include <vector>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/document/files/TracksFileUI.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/shared/SiteSettings.h"
#include "baseui/CommandBars.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"
#include "commonui/MruHelper.h"
#include "core/FileName.h"

namespace {

QString Text(unsigned id)
{
    return QString::fromStdWString(ResourceTable::LoadString(id));
}

// The tooltip part of a command's string ("status text\ntooltip").
QString TipOf(unsigned id)
{
    const QString text = Text(id);
    const int newline = text.indexOf(QLatin1Char('\n'));
    // "Opens a file\nOpen" gives "Open"; a string without a line break is used whole.
    return newline < 0 ? text : text.mid(newline + 1);
}

// Posted, as a click on a menu would be: the panel's handler returns before the command runs.
void PostToMainWindow(unsigned id)
{
    QWidget* window = MfcHelper::GetMainWindow();
    if (!window)
        return;
    // The window is also the context of the queued call, so Qt drops the call if the window is
    // destroyed first. The command bars are looked up only when the call runs.
    QMetaObject::invokeMethod(
        window,
        [window, id] {
            if (CommandBars* bars = CommandBars::Of(window))
                bars->Execute(id);
        },
        Qt::QueuedConnection);
}

QWidget* MakePanel(QWidget* parent, int id)
{
    auto* panel = new QFrame(parent);
    WidgetIds::SetControlId(panel, id);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    // The constructor installs the layout on the panel; ResetPanel's cast relies on it being a
    // QVBoxLayout.
    new QVBoxLayout(panel);
    return panel;
}

// Empties a panel and gives it its caption, 1.25 times the normal font.
QVBoxLayout& ResetPanel(QWidget& panel, const QString& caption)
{
    auto& layout = *static_cast<QVBoxLayout*>(panel.layout());
    // takeAt hands over the item but not its widget, so both are deleted; for a stretch the widget
    // is null and its delete does nothing. The widgets die at once, so a refill must not start
    // inside a link's own click handler.
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* title = new QLabel(caption, &panel);
    title->setObjectName(panel.objectName() + "-caption");
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    title->setFont(font);
    layout.addWidget(title);
    return layout;
}

}  // namespace

QuickLaunchDlg::QuickLaunchDlg(const TracksFileUI& files, QWidget* parent)
    : TnvDlgBase(IDD, parent), m_files(files)
{}

QuickLaunchDlg::~QuickLaunchDlg() = default;

bool QuickLaunchDlg::BuildControls()
{
    setWindowTitle(Text(ShellId::QUICK_LAUNCH_TITLE));
    auto* layout = new QVBoxLayout(this);
    m_gettingStarted = MakePanel(this, ID_GETTING_STARTED);
    m_tracks = MakePanel(this, ID_TRACKS);
    m_show = new QCheckBox(Text(ShellId::QUICK_LAUNCH_SHOW), this);
    WidgetIds::SetControlId(m_show, ID_SHOW);
    layout->addWidget(m_gettingStarted);
    layout->addWidget(m_tracks, 1);
    layout->addWidget(m_show);
    setMinimumWidth(UiScale::Pixels(MIN_WIDTH, this));
    // clicked comes from the user only. The setChecked in OnInitDialog does not emit it, so
    // loading the option never writes it back.
    connect(m_show, &QCheckBox::clicked, this, [this] { m_options.show.Set(m_show->isChecked()); });
    return true;
}

bool QuickLaunchDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    m_show->setChecked(m_options.show.Get());
    FillPanels();
    if (!LoadLayout()) {
        // When LoadLayout returns false, the panel keeps its width if that exceeds the hint, takes
        // the hinted height and is centred over its owner.
        resize(qMax(width(), sizeHint().width()), sizeHint().height());
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
    }
    return true;
}

void QuickLaunchDlg::FillPanels()
{
    FillGettingStarted();
    FillTracks();
}

void QuickLaunchDlg::FillGettingStarted()
{
    QVBoxLayout& group = ResetPanel(*m_gettingStarted, Text(ShellId::QL_GETTING_STARTED));
    // Both links lead to the product site: without its address the group has nothing to offer.
    const bool site = !SiteSettings::GetAddress().empty();
    // Set on every fill, so the group comes back once an address exists.
    m_gettingStarted->setVisible(site);
    if (!site)
        return;
    AddLink(group, CMD_BASICS, Text(ShellId::QL_BASICS), QString());
    AddLink(group, CMD_TOUR, Text(ShellId::QL_TOUR), QString());
}

void QuickLaunchDlg::FillTracks()
{
    QVBoxLayout& group = ResetPanel(*m_tracks, Text(ShellId::QL_TRACKS));
    m_recentIds.clear();
    if (const MruHelper* recent = m_files.GetRecentFiles()) {
        std::vector<std::wstring> paths;
        recent->GetList(paths);
        for (size_t i = 0; i < paths.size(); ++i) {
            // The number follows the position in the list: the third path gets the base id plus 2.
            const unsigned id = recent->GetBaseId() + static_cast<unsigned>(i);
            m_recentIds.insert(id);
            AddLink(group, id, QString::fromStdWString(FileName(paths[i]).GetFileName()),
                    QString::fromStdWString(paths[i]));
        }
    }
    auto* line = new QFrame(m_tracks);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    group.addWidget(line);
    AddLink(group, CMD_OPEN, Text(ShellId::QL_OPEN), TipOf(CMD_OPEN));
    group.addStretch(1);
}

void QuickLaunchDlg::AddLink(QVBoxLayout& group, unsigned id, const QString& caption,
                             const QString& tip)
{
    auto* link = new QToolButton(group.parentWidget());
    link->setObjectName(QStringLiteral("link-%1").arg(id));
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Qt reads a single ampersand as a shortcut mark, so "A&B" is passed as "A&&B" to appear as
    // "A&B". The copy is needed because replace edits in place.
    link->setText(QString(caption).replace('&', QStringLiteral("&&")));
    link->setToolTip(tip);
    link->setStyleSheet(
        QStringLiteral("QToolButton { color: #202020; text-align: left; }"
                       "QToolButton:hover { text-decoration: underline; }"));
    connect(link, &QToolButton::clicked, this, [this, id] { OnLinkClicked(id); });
    group.addWidget(link);
}

void QuickLaunchDlg::OnLinkClicked(unsigned id)
{
    // The command is queued ahead of the close; Qt delivers events of equal priority within a
    // thread in posting order, so the command starts first.
    PostToMainWindow(id);
    m_clicked = true;
    if (m_recentIds.count(id))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

QWidget* QuickLaunchDlg::GetLink(unsigned id) const
{
    return findChild<QWidget*>(QStringLiteral("link-%1").arg(id));
}

bool QuickLaunchDlg::event(QEvent* event)
{
    // The flag is cleared before refilling, so activations without a click in between leave the
    // panels alone.
    if (event->type() == QEvent::WindowActivate && m_clicked) {
        m_clicked = false;
        FillPanels();
    }
    return TnvDlgBase::event(event);
}

void QuickLaunchDlg::done(int result)
{
    // The base class ends the dialog first. Deletion is deferred because this may run inside one
    // of the dialog's own handlers.
    TnvDlgBase::done(result);
    deleteLater();
}
