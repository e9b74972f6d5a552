/*
 * Holds the wording of the Export command and joins a failure's reason to its message. Other code
 * refers to the texts by number only, so an id has to be registered here before a lookup can give
 * its text.
 */
#include "app/document/export/ExportResources.h"

#include "baseui/ResourceTable.h"
#include "commonui/Translator.h"

std::wstring TextWithReason(unsigned id, const std::wstring& reason)
{
    // With the reason "Disk full", NOT_EXPORTED becomes "The file could not be exported.", a line
    // break and "(Disk full)".
    const std::wstring text = Translator::LoadStr(id);
    return reason.empty() ? text : text + L"\n(" + reason + L")";
}

void RegisterExportResources()
{
    // The texts in ONE and MANY pairs are chosen by CountText: the first has its number written
    // out, the second needs %1 for the count. The ids from 62650 on are listed again in HEADER_IDS
    // of the CSV export, which puts them in field order, so a number changed here must change
    // there too.
    ResourceTable::RegisterStrings({
        {ExportStringId::NOT_EXPORTED, L"The file could not be exported."},
        {ExportStringId::SINGLE_FILE,
         L"Please select a single file or its parts.\nTo export several tracks together use "
         L"Track | Merge first."},
        {ExportStringId::NO_POINTS, L"There are no valid points to export."},
        {ExportStringId::NO_TIMED_POINTS,
         L"There are no valid points with a time to export: NMEA has no fix without a time."},
        {ExportStringId::UNTIMED_ONE,
         L"1 point without a time was left out: NMEA has no fix without a time."},
        {ExportStringId::UNTIMED_MANY,
         L"%1 points without a time were left out: NMEA has no fix without a time."},
        {ExportStringId::SHARED_TIME_ONE,
         L"1 point shares a time with the point before: NMEA readers merge the two; save GPX to "
         L"keep both."},
        {ExportStringId::SHARED_TIME_MANY,
         L"%1 points share a time with the point before: NMEA readers merge them; save GPX to "
         L"keep them."},
        {62650, L"Status"},
        {62652, L"Time"},
        {62653, L"Leg length"},
        {62654, L"Speed"},
        {62655, L"Acceleration"},
        {62656, L"Vector accel."},
        {62657, L"Tang. accel."},
        {62658, L"Radial accel."},
        {62659, L"Heading"},
        {62660, L"Date"},
        {62661, L"Latitude"},
        {62662, L"Longitude"},
        {62663, L"Elevation"},
        {62664, L"Date/time"},
        {62665, L"From start"},
        {62666, L"Elapsed time"},
        {62667, L"GPS speed"},
        {62668, L"GPS heading"},
        {62669, L"HDOP"},
        {62670, L"VDOP"},
        {62671, L"PDOP"},
        {62672, L"Heart rate"},
        {62673, L"Cadence"},
        {62674, L"Temperature"},
    });
}
