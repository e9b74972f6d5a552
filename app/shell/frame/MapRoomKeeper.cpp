#include "app/shell/frame/MapRoomKeeper.h"

#include <algorithm>

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

// The widest shown, docked pane of the side: its width is the side's.
QDockWidget* WidestOf(QMainWindow& frame, Qt::DockWidgetArea area)
{
    QDockWidget* widest = nullptr;
    for (QDockWidget* dock :
         frame.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dock->isHidden() || dock->isFloating() || frame.dockWidgetArea(dock) != area)
            continue;
        if (!widest || dock->width() > widest->width())
            widest = dock;
    }
    return widest;
}

}  // namespace

MapRoomKeeper::MapRoomKeeper(QMainWindow* frame, Fit fit)
    : QObject(frame), m_frame(frame), m_fit(std::move(fit))
{
    frame->installEventFilter(this);
}

bool MapRoomKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame)
        return false;
    // The window's own area between the panes is its separators: a press there starts a drag.
    if (event->type() == QEvent::MouseButtonPress)
        m_following = false;
    // The window's layout places the panes after the resize: the keeper looks once it has.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && !m_queued) {
        m_queued = true;
        QTimer::singleShot(0, this, [this] {
            m_queued = false;
            OnResized();
        });
    }
    return false;
}

void MapRoomKeeper::OnResized()
{
    if (!m_frame->isVisible())
        return;
    if (m_following && m_fit)
        m_fit(m_frame->width());
    else
        Keep();
}

void MapRoomKeeper::Keep()
{
    const QWidget* map = m_frame->centralWidget();
    if (!map)
        return;
    const int missing = (m_frame->width() + 1) / 2 - map->width();
    QDockWidget* left = WidestOf(*m_frame, Qt::LeftDockWidgetArea);
    QDockWidget* right = WidestOf(*m_frame, Qt::RightDockWidgetArea);
    const int sides = (left ? left->width() : 0) + (right ? right->width() : 0);
    if (missing <= 0 || sides <= 0)
        return;
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (QDockWidget* side : {left, right}) {
        if (!side)
            continue;
        docks << side;
        // Rounded up, so that the two shares give the map all it misses.
        const long long share =
            (static_cast<long long>(missing) * side->width() + sides - 1) / sides;
        widths << std::max(1, side->width() - static_cast<int>(share));
    }
    m_frame->resizeDocks(docks, widths, Qt::Horizontal);
}

int MapRoomKeeper::Chrome() const
{
    const QWidget* map = m_frame->centralWidget();
    if (!map)
        return 0;
    int taken = map->width();
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
        if (const QDockWidget* side = WidestOf(*m_frame, area))
            taken += side->width();
    }
    return std::max(0, m_frame->width() - taken);
}
