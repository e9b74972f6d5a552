/*
 * Turns limits typed in the dialog into filter records and builds the unit and label texts for
 * them. One fixed table ties each filter kind to its strings and controls, and GetFilters pairs
 * typed texts with it by position. The kind picks the family of units (acceleration, speed or
 * small distance) and the measuring system picks the unit within it.
 */
#include "app/filters/ValueFilterRows.h"

#include "app/document/model/FilterReasons.h"
#include "app/filters/FilterResources.h"
#include "commonui/Translator.h"
#include "commonui/UnitsDisp.h"
#include "core/String.h"

namespace ValueFilterRows {

// GetFilters matches texts to rows by index, and HIDDEN_ROW points at LOW_SPEED here, so a
// reordering has to change all of them together.
const Row ROWS[ROW_COUNT] = {
    {FilterReason::SMALL_DISTANCE, FilterStringId::MIN_DISTANCE, FilterStringId::DISTANCE_BELOW,
     1550, 1551},
    {FilterReason::HIGH_SPEED, FilterStringId::MAX_SPEED, FilterStringId::SPEED_ABOVE, 1552, 1553},
    {FilterReason::LOW_SPEED, FilterStringId::MIN_SPEED, FilterStringId::SPEED_BELOW, 1554, 1555},
    {FilterReason::HIGH_FORWARD_ACCEL, FilterStringId::MAX_FORWARD_ACCEL,
     FilterStringId::FORWARD_ABOVE, 1556, 1557},
    {FilterReason::HIGH_BRAKE_ACCEL, FilterStringId::MAX_BRAKE_ACCEL, FilterStringId::BRAKE_ABOVE,
     1558, 1559},
    {FilterReason::HIGH_RADIAL_ACCEL, FilterStringId::MAX_RADIAL_ACCEL,
     FilterStringId::RADIAL_ABOVE, 1560, 1561},
};

namespace {

bool IsAcceleration(int kind)
{
    return kind == FilterReason::HIGH_BRAKE_ACCEL || kind == FilterReason::HIGH_FORWARD_ACCEL ||
           kind == FilterReason::HIGH_RADIAL_ACCEL;
}

bool IsSpeed(int kind)
{
    return kind == FilterReason::HIGH_SPEED || kind == FilterReason::LOW_SPEED;
}

double ToStoredUnits(double value, int kind, UnitsConv::MeasuringSystem system)
{
    if (IsAcceleration(kind))
        return UnitsConv::UnitsToMs2(value, UnitsConv::GetAccelUnits(system));
    if (IsSpeed(kind))
        return UnitsConv::UnitsToKmh(value, UnitsConv::GetSpeedUnits(system));
    // Any kind that is neither acceleration nor speed is converted as a distance; unlike
    // UnitNotation, there is no empty case for other kinds.
    return UnitsConv::UnitsToMeters(value, UnitsConv::GetSmallDistUnits(system));
}

}  // namespace

std::wstring UnitNotation(int kind, UnitsConv::MeasuringSystem system)
{
    if (IsAcceleration(kind))
        return UnitsDisp::GetUnitNotation(UnitsConv::GetAccelUnits(system));
    if (IsSpeed(kind))
        return UnitsDisp::GetUnitNotation(UnitsConv::GetSpeedUnits(system));
    if (kind == FilterReason::SMALL_DISTANCE)
        return UnitsDisp::GetUnitNotation(UnitsConv::GetSmallDistUnits(system));
    return std::wstring();
}

std::wstring LabelText(const Row& row, UnitsConv::MeasuringSystem system)
{
    return Translator::LoadStr(row.labelId) + L" (" + UnitNotation(row.kind, system) + L"):";
}

std::vector<Record> GetFilters(const std::vector<std::wstring>& texts,
                               UnitsConv::MeasuringSystem system)
{
    std::vector<Record> records;
    // Missing texts leave the later rows without a filter; surplus texts are ignored.
    for (int i = 0; i < ROW_COUNT && i < static_cast<int>(texts.size()); ++i) {
        const std::wstring& text = texts[i];
        if (text.empty())
            continue;
        const double value = String::Atof(text);
        // Written as a negation so that a NaN is skipped too.
        if (!(value > 0))
            continue;
        const Row& row = ROWS[i];
        // The condition keeps the number as typed, with the user's unit, while the threshold is
        // converted: 10 typed as mph stays "10" in the text but is stored as about 16.09.
        records.push_back(
            {row.kind,
             Translator::LoadStr(row.prefixId) + text + L" " + UnitNotation(row.kind, system),
             ToStoredUnits(value, row.kind, system)});
    }
    return records;
}

}  // namespace ValueFilterRows
