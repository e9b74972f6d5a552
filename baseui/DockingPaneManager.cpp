/*
 * Keeps the panes in a map by id and turns the calls on them into QMainWindow dock operations. Two
 * arrangements run side by side: Qt's own layout of docks and tabs, and the
 * DockingPaneTabbedContainer groups that drive the blinking. A new pane starts in a group of its
 * own, DockPane and FloatPane take it out of a shared group, and AttachPane moves it into the
 * neighbour's. Focus changes in the application come back through OnFocusChanged, which ends the
 * blinking of the pane that holds the focused widget.
 */
#include "baseui/DockingPaneManager.h"

#include <QApplication>
#include <QMainWindow>

#include "baseui/DockingPane.h"
#include "baseui/DockingPaneTabbedContainer.h"

namespace {

Qt::DockWidgetArea AreaOf(int side)
{
    switch (side) {
        case DockingPaneManager::kLeft:
            return Qt::LeftDockWidgetArea;
        case DockingPaneManager::kRight:
            return Qt::RightDockWidgetArea;
        case DockingPaneManager::kBottom:
            return Qt::BottomDockWidgetArea;
        default:
            return Qt::TopDockWidgetArea;
    }
}

// Left and right neighbours stand side by side, so the split is horizontal; any other direction
// stacks them.
Qt::Orientation OrientationOf(int direction)
{
    return direction == DockingPaneManager::kLeft || direction == DockingPaneManager::kRight
               ? Qt::Horizontal
               : Qt::Vertical;
}

}  // namespace

DockingPaneManager::DockingPaneManager(QMainWindow* frame) : QObject(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("docking-panes"));
    // Nested docks let one area be split both ways, which DockPane needs when it sets a pane
    // beside a neighbour.
    m_frame->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                            QMainWindow::AllowTabbedDocks);
    // The signal covers the whole application, so OnFocusChanged has to sort out whose pane it is.
    // With this as the context object, the connection ends with the manager.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

DockingPaneManager::~DockingPaneManager() = default;

DockingPane* DockingPaneManager::CreatePane(int id, QSize size, int side, unsigned options,
                                            PaneWndIface* window)
{
    if (DockingPane* existing = FindPane(id))
        return existing;
    // The frame becomes the pane's Qt parent, while the map holds a QPointer. A pane destroyed
    // elsewhere therefore reads as null, and its id can be created anew.
    auto* pane = new DockingPane(id, window, options, m_frame);
    m_panes[id] = pane;
    NewContainer()->AddPane(pane);
    const Qt::DockWidgetArea area = AreaOf(side);
    m_frame->addDockWidget(area, pane);
    const bool across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    // Resizing works on docks already in the layout, so it follows addDockWidget. A size of 200 x
    // 300 gives a left pane the width 200 and a top pane the height 300; the other number is not
    // used.
    m_frame->resizeDocks({pane}, {across ? size.width() : size.height()},
                         across ? Qt::Horizontal : Qt::Vertical);
    return pane;
}

DockingPane* DockingPaneManager::FindPane(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second.data();
}

void DockingPaneManager::ShowPane(int id, bool focus)
{
    DockingPane* pane = FindPane(id);
    if (!pane)
        return;
    pane->show();
    pane->EnsureWindow();
    pane->raise();
    // The pane may still have no widget after EnsureWindow; it is then shown without the focus. A
    // focus that does move arrives in OnFocusChanged and stops the blinking.
    if (focus && pane->widget())
        pane->widget()->setFocus(Qt::OtherFocusReason);
}

void DockingPaneManager::ClosePane(int id)
{
    if (DockingPane* pane = FindPane(id))
        pane->close();
}

bool DockingPaneManager::IsPaneClosed(int id) const
{
    const DockingPane* pane = FindPane(id);
    return !pane || pane->IsClosed();
}

void DockingPaneManager::TogglePane(int id)
{
    // IsPaneClosed also answers true for an unknown id, so that case is settled first.
    if (!FindPane(id))
        return;
    if (IsPaneClosed(id))
        ShowPane(id, false);
    else
        ClosePane(id);
}

void DockingPaneManager::GrowPane(int id, const QSize& least)
{
    DockingPane* pane = FindPane(id);
    if (!pane || !least.isValid())
        return;
    const Qt::DockWidgetArea area = m_frame->dockWidgetArea(pane);
    const bool side = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    // A floating pane grows along both axes without shrinking: 300 x 200 with a least size of 400
    // x 100 becomes 400 x 200. A docked pane is compared along its side's axis alone, so a left
    // pane 250 wide stays as it is for a least width of 200. A size with a negative part, such as
    // a default QSize, has been turned away above.
    if (pane->isFloating())
        SizePane(id, pane->size().expandedTo(least));
    else if (side ? pane->width() < least.width() : pane->height() < least.height())
        SizePane(id, least);
}

void DockingPaneManager::SizePane(int id, const QSize& size)
{
    DockingPane* pane = FindPane(id);
    if (!pane || !size.isValid())
        return;
    if (pane->isFloating()) {
        pane->resize(size);
        return;
    }
    const Qt::DockWidgetArea area = m_frame->dockWidgetArea(pane);
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        m_frame->resizeDocks({pane}, {size.width()}, Qt::Horizontal);
    else if (area != Qt::NoDockWidgetArea)
        m_frame->resizeDocks({pane}, {size.height()}, Qt::Vertical);
}

void DockingPaneManager::DockPane(int id, int direction, int neighbourId)
{
    DockingPane* pane = FindPane(id);
    DockingPane* neighbour = neighbourId == kCentralArea ? nullptr : FindPane(neighbourId);
    // An unknown neighbour ends the call here; otherwise its null pointer would be taken for the
    // central area below.
    if (!pane || pane == neighbour || (neighbourId != kCentralArea && !neighbour))
        return;
    // The pane leaves its shared group before the layout changes, so that its blinking no longer
    // depends on its former tab neighbours.
    GiveOwnContainer(pane);
    pane->setFloating(false);
    if (!neighbour) {
        m_frame->addDockWidget(AreaOf(direction), pane);
        return;
    }
    // Qt puts the second pane of a split after the first: for the left or top side the
    // neighbour is split off again after the pane.
    const Qt::Orientation orientation = OrientationOf(direction);
    m_frame->splitDockWidget(neighbour, pane, orientation);
    if (direction == kLeft || direction == kTop)
        m_frame->splitDockWidget(pane, neighbour, orientation);
}

void DockingPaneManager::FloatPane(int id, const QRect& rect)
{
    DockingPane* pane = FindPane(id);
    if (!pane)
        return;
    GiveOwnContainer(pane);
    // Floating comes first: it makes the pane a top-level window, whose geometry is in screen
    // coordinates and no longer set by the frame's layout.
    pane->setFloating(true);
    pane->setGeometry(rect);
}

void DockingPaneManager::AttachPane(int id, int neighbourId)
{
    DockingPane* pane = FindPane(id);
    DockingPane* neighbour = FindPane(neighbourId);
    if (!pane || !neighbour || pane == neighbour)
        return;
    pane->setFloating(false);
    m_frame->tabifyDockWidget(neighbour, pane);
    // The old group is noted before AddPane replaces the pane's link to it. If both panes already
    // share a group, AddPane does nothing and the group, not being empty, stays.
    DockingPaneTabbedContainer* old = pane->GetTabbedContainer();
    if (DockingPaneTabbedContainer* group = neighbour->GetTabbedContainer())
        group->AddPane(pane);
    if (old && old->GetPanes().empty())
        old->deleteLater();
}

void DockingPaneManager::SelectPane(int id)
{
    if (DockingPane* pane = FindPane(id)) {
        ShowPane(id, false);
        pane->raise();
    }
}

bool DockingPaneManager::IsPaneFloating(int id) const
{
    const DockingPane* pane = FindPane(id);
    return pane && pane->isFloating();
}

void DockingPaneManager::BlinkPane(int id, bool on)
{
    if (DockingPane* pane = FindPane(id))
        pane->Blink(on);
}

QByteArray DockingPaneManager::SaveState(int version) const
{
    return m_frame->saveState(version);
}

bool DockingPaneManager::RestoreState(const QByteArray& state, int version)
{
    if (!m_frame->restoreState(state, version))
        return false;
    // A restored layout can make panes visible without ShowPane, so their windows are ensured
    // here. Entries whose pane has been destroyed are null and are skipped.
    for (const auto& entry : m_panes) {
        if (entry.second && entry.second->isVisible())
            entry.second->EnsureWindow();
    }
    return true;
}

void DockingPaneManager::OnActivatePane(DockingPane* pane)
{
    if (pane && pane->IsBlinking())
        pane->Blink(false);
}

DockingPaneTabbedContainer* DockingPaneManager::NewContainer()
{
    return new DockingPaneTabbedContainer(m_frame, this);
}

// Leaves the pane as the one member of a group. AddPane takes it out of the old group, which also
// drops entries of destroyed panes: a group of this pane and a destroyed one counts two, ends up
// empty and is deleted.
void DockingPaneManager::GiveOwnContainer(DockingPane* pane)
{
    DockingPaneTabbedContainer* group = pane->GetTabbedContainer();
    if (group && group->GetPanes().size() == 1)
        return;
    NewContainer()->AddPane(pane);
    if (group && group->GetPanes().empty())
        group->deleteLater();
}

void DockingPaneManager::OnFocusChanged(QWidget* now)
{
    // Climbs from the focused widget to the nearest enclosing pane. A null widget, when the
    // application loses the focus, skips the loop.
    for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
        if (auto* pane = qobject_cast<DockingPane*>(widget)) {
            // The pane may belong to another manager that uses the same id, so the pointers are
            // compared, not just the ids.
            if (FindPane(pane->GetId()) == pane)
                OnActivatePane(pane);
            return;
        }
    }
}
