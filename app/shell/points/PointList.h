#pragma once

#include <memory>
#include <string>

#include <boost/function.hpp>

#include "app/shell/points/PointListMenu.h"
#include "app/shell/points/PointRowProvider.h"
#include "app/shell/points/PtListNav.h"
#include "app/shell/shared/ReportColSettings.h"
#include "baseui/ReportControl.h"

class QMenu;
class ReportColumns;

// The points of the current track, one row each, in the report's virtual mode: a navigator
// maps rows to point indexes (all points while "ShowDeleted" is on, else the valid ones) and
// the row provider writes the cells as they are drawn. The list follows the current point of
// the tracks state and sets it as the user moves through the rows; Ctrl+Up and Ctrl+Down jump
// to the nearest point of the other kind while all points show; Home and End go to the first
// and the last row; Delete (Shift+Delete) removes
// (erases) the current point; Enter and a double click zoom the map to it; the context menu
// removes, deletes and restores points and adds or removes segment breaks.
//
// The bus keeps its handlers for good: they do nothing once the list is gone. GUI thread only.
class PointList : public ReportControl
{
    Q_OBJECT

public:
    enum Id : int
    {
        CONTROL = 1300
    };
    // The columns' titles.
    enum Title : int
    {
        TITLE_STATUS = 61700,
        TITLE_NUMBER = 61701,
        TITLE_TIME = 61702,
        TITLE_LEG_LENGTH = 61703,
        TITLE_SPEED = 61704,
        TITLE_ACCEL = 61705,
        TITLE_ACCEL_V = 61706,
        TITLE_ACCEL_T = 61707,
        TITLE_ACCEL_N = 61708,
        TITLE_HEADING = 61709,
        TITLE_DATE = 61710,
        TITLE_COORDINATES = 61711,
        TITLE_ELEVATION = 61712,
        TITLE_DATE_TIME = 61713,
        TITLE_FROM_START = 61714,
        TITLE_ELAPSED = 61715,
        TITLE_GPS_SPEED = 61716,
        TITLE_GPS_HEADING = 61717,
        TITLE_HDOP = 61718,
        TITLE_VDOP = 61719,
        TITLE_PDOP = 61720,
        TITLE_HEART_RATE = 61721,
        TITLE_CADENCE = 61722,
        TITLE_TEMPERATURE = 61723
    };

    // reasonText names a filter reason value.
    PointList(boost::function<std::wstring(int)> reasonText, QWidget* parent = nullptr);
    ~PointList() override;

    // Columns, images and the event subscriptions; once.
    void Init();

    ReportColumns* GetColumns() const { return m_columns.get(); }
    // Null while no track is listed.
    PtListNavI* GetNav() const { return m_nav.get(); }
    int GetTrackId() const { return m_track; }
    int GetPointIndex() const { return m_index; }

    // The menu for the focused row (PointListMenu); null when it offers none.
    std::unique_ptr<QMenu> MakeContextMenu();
    // A command of that menu on the current point.
    void RunCommand(PointListMenu::Id id);
    void ShowContextMenu(const QPoint& screenPoint, bool onRow) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Subscribe();
    void SetUpColumns();
    void AddUnitTitles();
    void Rebuild(int track);
    void RefreshRows();
    void FollowCurrentPoint();
    void OnSelectionChanged();
    bool OnKey(QKeyEvent* key, bool press);
    bool JumpToOtherKind(bool forward);
    // Home and End (Ctrl or not): the first or last row, the columns in view kept.
    bool GoToEnd(bool last);
    void ZoomToPoint();

    int m_track = -1;
    int m_index = -1;
    // The track the navigator lists.
    int m_listedTrack = -1;
    std::unique_ptr<PtListNavI> m_nav;
    bool m_reentry = false;
    ReportColSettings m_colSettings{L"PointList", 7};
    std::unique_ptr<ReportColumns> m_columns;
    PointRowProvider m_provider;
    int m_lastKeyDown = 0;
    bool m_initialised = false;
};
