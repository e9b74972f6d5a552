/*
 * Fills the program's resource table with the texts and the context menu of the point list. The
 * texts form two runs of ids, 61700 to 61723 and 61600 to 61624, the latter without 61602 and
 * 61603. Some words stand in both under separate ids, such as "Speed" as 61704 and 61606, so
 * changing one leaves the other as it was.
 */
#include "app/shell/PointListResources.h"

#include "app/shell/PointList.h"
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
        {61600, L"Number"},
        {61601, L"Date & time"},
        {61604, L"Coordinates"},
        {61605, L"Dist. from start"},
        {61606, L"Speed"},
        {61607, L"GPS speed"},
        {61608, L"Acceleration"},
        {61609, L"Heading"},
        {61610, L"GPS heading"},
        {61611, L"Elevation"},
        {61612, L"HDOP"},
        {61613, L"VDOP"},
        {61614, L"Satellites in view"},
        {61615, L"Fix type"},
        {61616, L"GPS"},
        {61617, L"Main"},
        {61618, L"Calculated"},
        {61619, L"Status"},
        {61620, L"PDOP"},
        {61621, L"Temperature"},
        {61622, L"Cadence"},
        {61623, L"Heart rate"},
        {61624, L"Sensors"},
    });
    using M = MenuItem;
    // The ampersand marks the access key, and the letters differ within a menu level: M, D, R, S,
    // E and T here, A and R in the submenu. Text after the tab is the shortcut as shown; it binds
    // no key, so it has to be kept in step with the code that handles the keys.
    ResourceTable::RegisterMenu(
        PointList::CONTEXT_MENU,
        {M::Command(PointList::CMD_REMOVE, L"Re&move\tDel"),
         M::Command(PointList::CMD_DELETE, L"&Delete\tShift + Del"),
         M::Command(PointList::CMD_RESTORE, L"&Restore"), M::Separator(),
         M::Command(PointList::CMD_SELECTION_START, L"&Start selection"),
         M::Command(PointList::CMD_SELECTION_END, L"&End selection"), M::Separator(),
         M::Popup(L"Res&tructuring", {M::Command(PointList::CMD_ADD_BREAK, L"&Add break"),
                                      M::Command(PointList::CMD_REMOVE_BREAK, L"&Remove break")})});
}
