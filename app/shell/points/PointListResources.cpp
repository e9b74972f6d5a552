/*
 * Fills the shared ResourceTable with the captions of the point list and the property grid, and
 * with the layout of the list's context menu. The code that shows them refers to them by id, so
 * registration has to come before their use: PointListMenu::Make returns no menu while
 * CONTEXT_MENU is unregistered.
 */
#include "app/shell/points/PointListResources.h"

#include "app/shell/points/PointList.h"
#include "app/shell/points/PointListMenu.h"
#include "app/shell/points/PointPropCtrl.h"
#include "baseui/ResourceTable.h"

void RegisterPointListResources()
{
    // The list and the grid have separate ids, so a caption such as "Speed" is entered once for
    // each and can be changed for one alone. PointPropCtrl::SetUp adds its rows by id without any
    // text, so a new grid id needs an entry here too.
    ResourceTable::RegisterStrings({
        {PointList::TITLE_STATUS, L"Status"},
        {PointList::TITLE_NUMBER, L"#"},
        {PointList::TITLE_TIME, L"Time"},
        {PointList::TITLE_LEG_LENGTH, L"Leg length"},
        {PointList::TITLE_SPEED, L"Speed"},
        {PointList::TITLE_ACCEL, L"Acceleration"},
        {PointList::TITLE_ACCEL_V, L"Vector accel."},
        {PointList::TITLE_ACCEL_T, L"Tang. accel."},
        {PointList::TITLE_ACCEL_N, L"Radial accel."},
        {PointList::TITLE_HEADING, L"Heading"},
        {PointList::TITLE_DATE, L"Date"},
        {PointList::TITLE_COORDINATES, L"Coordinates"},
        {PointList::TITLE_ELEVATION, L"Elevation"},
        {PointList::TITLE_DATE_TIME, L"Date/time"},
        {PointList::TITLE_FROM_START, L"From start"},
        {PointList::TITLE_ELAPSED, L"Elapsed time"},
        {PointList::TITLE_GPS_SPEED, L"GPS speed"},
        {PointList::TITLE_GPS_HEADING, L"GPS heading"},
        {PointList::TITLE_HDOP, L"HDOP"},
        {PointList::TITLE_VDOP, L"VDOP"},
        {PointList::TITLE_PDOP, L"PDOP"},
        {PointList::TITLE_HEART_RATE, L"Heart rate"},
        {PointList::TITLE_CADENCE, L"Cadence"},
        {PointList::TITLE_TEMPERATURE, L"Temperature"},
        {PointPropCtrl::NUMBER, L"Number"},
        {PointPropCtrl::DATE_TIME, L"Date & time"},
        {PointPropCtrl::COORDINATES, L"Coordinates"},
        {PointPropCtrl::DIST_FROM_START, L"Dist. from start"},
        {PointPropCtrl::SPEED, L"Speed"},
        {PointPropCtrl::GPS_SPEED, L"GPS speed"},
        {PointPropCtrl::ACCELERATION, L"Acceleration"},
        {PointPropCtrl::HEADING, L"Heading"},
        {PointPropCtrl::GPS_HEADING, L"GPS heading"},
        {PointPropCtrl::ELEVATION, L"Elevation"},
        {PointPropCtrl::HDOP, L"HDOP"},
        {PointPropCtrl::VDOP, L"VDOP"},
        {PointPropCtrl::SATELLITES, L"Satellites in view"},
        {PointPropCtrl::FIX_TYPE, L"Fix type"},
        {PointPropCtrl::GPS_NODE, L"GPS"},
        {PointPropCtrl::MAIN_NODE, L"Main"},
        {PointPropCtrl::CALCULATED_NODE, L"Calculated"},
        {PointPropCtrl::STATUS, L"Status"},
        {PointPropCtrl::PDOP, L"PDOP"},
        {PointPropCtrl::TEMPERATURE, L"Temperature"},
        {PointPropCtrl::CADENCE, L"Cadence"},
        {PointPropCtrl::HEART_RATE, L"Heart rate"},
        {PointPropCtrl::SENSORS_NODE, L"Sensors"},
    });
    using M = MenuItem;
    // An ampersand marks the access key and a tab sets off the shortcut text. Access keys differ
    // within one level: m, d, r, s, e and t here, then a and r in the submenu, where r may recur.
    // PointListMenu::Make looks entries up by id, so their order can change freely.
    ResourceTable::RegisterMenu(
        PointListMenu::CONTEXT_MENU,
        {M::Command(PointListMenu::CMD_REMOVE, L"Re&move\tDel"),
         M::Command(PointListMenu::CMD_DELETE, L"&Delete\tShift + Del"),
         M::Command(PointListMenu::CMD_RESTORE, L"&Restore"), M::Separator(),
         M::Command(PointListMenu::CMD_SELECTION_START, L"&Start selection"),
         M::Command(PointListMenu::CMD_SELECTION_END, L"&End selection"), M::Separator(),
         M::Popup(L"Res&tructuring",
                  {M::Command(PointListMenu::CMD_ADD_BREAK, L"&Add break"),
                   M::Command(PointListMenu::CMD_REMOVE_BREAK, L"&Remove break")})});
}
