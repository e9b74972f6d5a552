/*
 * Turns one node of the track tree into the strings, icon and colour of its list row. Compute
 * reads the node and its statistics, picks caption and icon by the element's type, then formats
 * times, duration, length and point count by the user's locale, time zone and units. It keeps
 * nothing between calls, so a changed option or document shows only after another call. CheckOf
 * stands apart, because the check glyph depends on the tracks state alone.
 */
#include "app/shell/tracklist/TrackRowTexts.h"

#include <algorithm>
#include <cmath>

#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/document/tree/TrackStatistics.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "commonui/OptUnits.h"
#include "commonui/TimeZones.h"
#include "core/FileName.h"
#include "core/Locale.h"
#include "core/UnitsConv.h"

namespace {

constexpr long long kDay = 86400;

Time Shown(const Time& utc)
{
    return TimeZones::GetInstance().FromUtc(utc);
}

// A segment's times of day (its folder shows the day); a folder's or a file's first and last
// day, so that every row says when it starts and ends.
void FillTimes(const TrackStatistics& statistics, int type, TrackRowTexts& row)
{
    if (statistics.startTime.IsNull() || statistics.endTime.IsNull())
        return;
    if (type == TrackTreeElemI::SEGMENT) {
        row.start = Locale::GetTimeString(Shown(statistics.startTime), -1);
        row.finish = Locale::GetTimeString(Shown(statistics.endTime), -1);
    } else {
        row.start = Locale::GetDateString(Shown(statistics.startTime), true);
        row.finish = Locale::GetDateString(Shown(statistics.endTime), true);
    }
}

}  // namespace

TrackRowTexts TrackRowTexts::Compute(int id, const TrackTreeHolder& holder,
                                     const TrackDrawAttrsImpl& colors)
{
    TrackRowTexts row;
    const TrackTreeReaderI& reader = *holder.GetReader();
    const TrackTreeElemI* elem = reader.GetElem(id);
    // An id without an element is shown as a folder, so elem is not used past this line.
    const int type = elem ? elem->GetType() : TrackTreeElemI::FOLDER;
    const std::wstring name = reader.GetNode(id).name;
    row.caption = name.empty() ? L" - " : name;
    row.editText = name;
    const boost::shared_ptr<TrackStatistics> statistics =
        TrackStatistics::CreateForTrack(id, holder);
    if (type == TrackTreeElemI::FILE) {
        row.icon = FILE_ICON;
        if (const boost::shared_ptr<TrackFileAttr> attr = holder.GetFileAttr(id)) {
            // A loaded file keeps its format's name, often none; its file's name says more.
            if (name.empty() && !attr->path.empty())
                row.caption = FileName(attr->path).GetFileName();
            if (attr->modified != TrackFileAttr::UNCHANGED)
                row.caption += L"*";
            // The path's name replaces the node's name here, so the editor starts without the star
            // that the caption of a modified file carries.
            if (!attr->path.empty())
                row.editText = FileName(attr->path).GetNameParts().name;
        }
    } else if (type == TrackTreeElemI::SEGMENT) {
        row.icon =
            SegmentIcon(statistics->validPointCount, TrackStatistics::GetBoxDiagonal(*statistics));
        row.hasColor = true;
        row.color = colors.GetTrackColor(id);
    } else {
        row.icon = FOLDER_ICON;
    }
    FillTimes(*statistics, type, row);
    if (!statistics->startTime.IsNull() && !statistics->endTime.IsNull())
        row.duration = DurationText((statistics->endTime - statistics->startTime).GetInSeconds());
    // The same measuring system gives the unit in the distance column's title, so the two must be
    // refreshed together.
    const UnitsConv::DistanceUnits large =
        UnitsConv::GetLargeDistUnits(OptUnits::GetInstance().GetMeasuringSystem());
    row.distance = Locale::GetDoubleString(UnitsConv::MetersToUnits(statistics->length, large), 1);
    row.points = Locale::GetIntString(statistics->validPointCount);
    return row;
}

int TrackRowTexts::CheckOf(int id, const TracksStateI& state)
{
    switch (state.GetTrackState(id)) {
        case TracksStateI::HIDDEN:
            return UNCHECKED;
        case TracksStateI::MIXED:
            return GREY_CHECKED;
        default:
            return CHECKED;
    }
}

// Both limits must be met for a larger icon: 500 points within a 50 m diagonal stay small, and 500
// points over 300 m give medium.
int TrackRowTexts::SegmentIcon(int validPoints, double diagonalMetres)
{
    if (validPoints < 20 || diagonalMetres < 100)
        return SMALL_SEGMENT;
    if (validPoints < 120 || diagonalMetres < 400)
        return MEDIUM_SEGMENT;
    return LARGE_SEGMENT;
}

std::wstring TrackRowTexts::DurationText(double seconds)
{
    // A negative span counts as 0 and gives " 0s". Rounding comes before the day test, so 86399.6
    // s becomes 86400 and reads "1d 0h".
    const long long whole = std::llround(std::max(seconds, 0.0));
    if (whole >= kDay) {
        // Rounded to whole hours before splitting, so that 1d 23h 40m carries into 2d 0h.
        const long long hours = std::llround(std::floor(whole / 3600.0 + 0.5));
        const long long days = hours / 24;
        std::wstring text = Locale::GetIntString(static_cast<int>(days)) + L"d";
        // Hours are dropped from three days on: 71.5 h rounds to 72 and reads "3d".
        if (days < 3)
            text += L" " + std::to_wstring(hours % 24) + L"h";
        return text;
    }
    const long long hours = whole / 3600;
    const long long minutes = whole % 3600 / 60;
    std::wstring text;
    if (hours > 0)
        text = std::to_wstring(hours) + L"h " + std::to_wstring(minutes) + L"m";
    else if (minutes > 0)
        text = std::to_wstring(minutes) + L"m";
    // Seconds appear below ten minutes: 545 gives "9m 5s", while 600 gives "10m" and 3723 gives
    // "1h 2m".
    if (whole < 600)
        text += L" " + std::to_wstring(whole % 60) + L"s";
    return text;
}
