#include "app/shell/points/PointListResources.h"

#include "app/shell/points/PointListMenu.h"
#include "app/shell/points/PointPropCtrl.h"
#include "baseui/ResourceTable.h"

void RegisterPointListResources()
{
    ResourceTable::RegisterStrings({
        {61700, L"Status"},
        {61701, L"#"},
        {61702, L"Time"},
        {61703, L"Leg length"},
        {61704, L"Speed"},
        {61705, L"Acceleration"},
        {61706, L"Vector accel."},
        {61707, L"Tang. accel."},
        {61708, L"Radial accel."},
        {61709, L"Heading"},
        {61710, L"Date"},
        {61711, L"Coordinates"},
        {61712, L"Elevation"},
        {61713, L"Date/time"},
        {61714, L"From start"},
        {61715, L"Elapsed time"},
        {61716, L"GPS speed"},
        {61717, L"GPS heading"},
        {61718, L"HDOP"},
        {61719, L"VDOP"},
        {61720, L"PDOP"},
        {61721, L"Heart rate"},
        {61722, L"Cadence"},
        {61723, L"Temperature"},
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
