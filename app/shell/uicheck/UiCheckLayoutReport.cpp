/*
 * Collects the geometry and the state of the main window's parts as JSON, read from the live Qt
 * widgets. DescribeLayout puts the report together: Panes and ToolBars find their widgets by type
 * below the window, and rectangles go through DescribeRect, so they share one form. Window, pane
 * and map places are in global coordinates and can be compared with each other.
 */
#include "app/shell/uicheck/UiCheckLayoutReport.h"

#include <QAction>
#include <QDockWidget>
#include <QJsonArray>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/ToolbarOptions.h"
#include "app/shell/frame/TrackView.h"

namespace {

QJsonArray Panes(const QMainWindow& window)
{
    QJsonArray panes;
    for (const QDockWidget* dock : window.findChildren<QDockWidget*>()) {
        // Only docks whose name has this prefix count as panes; a dock named otherwise is left
        // out.
        if (!dock->objectName().startsWith(QLatin1String("pane-")))
            continue;
        QJsonObject entry;
        entry["objectName"] = dock->objectName();
        entry["visible"] = dock->isVisible();
        entry["floating"] = dock->isFloating();
        // A docked pane's own position is relative to its parent, so its corner is mapped to get
        // global coordinates whether it is docked or floating.
        entry["geometry"] = DescribeRect(QRect(dock->mapToGlobal(QPoint(0, 0)), dock->size()));
        panes.append(entry);
    }
    return panes;
}

QJsonArray ToolBars(const QMainWindow& window)
{
    QJsonArray bars;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        QJsonArray buttons;
        for (QAction* action : bar->actions()) {
            const auto* button = qobject_cast<const QToolButton*>(bar->widgetForAction(action));
            // Actions shown by another kind of widget, such as a box placed in the bar, have no
            // button style to report and are skipped along with separators and hidden actions.
            if (!button || action->isSeparator() || !action->isVisible())
                continue;
            QJsonObject entry;
            entry["command"] = action->objectName();
            entry["icon"] = !action->icon().isNull();
            entry["iconOnly"] = button->toolButtonStyle() == Qt::ToolButtonIconOnly;
            entry["toolTip"] = action->toolTip();
            entry["tipShown"] = ToolbarOptions::ShowsTip(*button);
            buttons.append(entry);
        }
        QJsonObject entry;
        entry["objectName"] = bar->objectName();
        entry["iconSize"] = bar->iconSize().width();
        entry["buttons"] = buttons;
        bars.append(entry);
    }
    return bars;
}

}  // namespace

QJsonObject DescribeLayout(const QMainWindow& window, TrackView* map)
{
    QJsonObject layout;
    layout["window"] = DescribeRect(window.frameGeometry());
    // Unlike the frame geometry above, Qt's normal geometry leaves out the window frame, so the
    // two differ even when the window is not maximized.
    layout["normal"] = DescribeRect(window.normalGeometry());
    layout["maximized"] = window.isMaximized();
    if (const QScreen* screen = window.screen())
        layout["screen"] = DescribeRect(screen->availableGeometry());
    layout["panes"] = Panes(window);
    if (const QWidget* central = window.centralWidget())
        layout["map"] = DescribeRect(QRect(central->mapToGlobal(QPoint(0, 0)), central->size()));
    layout["toolBars"] = ToolBars(window);
    QJsonArray attribution;
    // Without a map the list stays empty but its key is still written, whereas "screen" and "map"
    // are absent when there is nothing to describe.
    if (map) {
        for (const std::wstring& line : map->GetData().GetAttribution())
            attribution.append(QString::fromStdWString(line));
    }
    layout["attribution"] = attribution;
    return layout;
}

QJsonObject DescribeRect(const QRectF& rect)
{
    QJsonObject entry;
    entry["x"] = rect.x();
    entry["y"] = rect.y();
    entry["width"] = rect.width();
    entry["height"] = rect.height();
    return entry;
}
