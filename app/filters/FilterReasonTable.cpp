/*
 * Maps integer reason values to names. The last two decimal digits of a value are its code; the
 * digits above them hold an ordinal for registered texts or a score for scored codes. The
 * constructor files the fixed reasons under their bare codes, Register adds entries above them,
 * and GetReasonText takes a value apart again. The names are loaded at construction, so the string
 * table must be filled by then.
 */
#include "app/filters/FilterReasonTable.h"

#include "app/document/model/FilterReasons.h"
#include "app/filters/FilterResources.h"
#include "commonui/Translator.h"

namespace {

struct FixedReason
{
    int code;
    unsigned stringId;
};

// Codes 3 and 4 take each other's neighbour in the string table.
const FixedReason kFixedReasons[] = {
    {FilterReason::NO_GPS, FilterStringId::NO_GPS},
    {FilterReason::HIGH_ACCELERATION, FilterStringId::HIGH_ACCELERATION},
    {FilterReason::HIGH_BRAKE_ACCEL, FilterStringId::HIGH_BRAKE_ACCEL},
    {FilterReason::HIGH_FORWARD_ACCEL, FilterStringId::HIGH_FORWARD_ACCEL},
    {FilterReason::HIGH_RADIAL_ACCEL, FilterStringId::HIGH_RADIAL_ACCEL},
    {FilterReason::SMALL_DISTANCE, FilterStringId::SMALL_DISTANCE},
    {FilterReason::HIGH_SPEED, FilterStringId::HIGH_SPEED},
    {FilterReason::LOW_SPEED, FilterStringId::LOW_SPEED},
    {FilterReason::SPIKE_LONG, FilterStringId::SPIKE_LONG},
    {FilterReason::SPIKE, FilterStringId::SPIKE},
    {FilterReason::WRONG_TIME, FilterStringId::WRONG_TIME},
    {FilterReason::REMOVED_BY_USER, FilterStringId::REMOVED_BY_USER},
    {FilterReason::SINGLE_JUMP, FilterStringId::SINGLE_JUMP},
    {FilterReason::TOO_CLOSE, FilterStringId::TOO_CLOSE},
    {FilterReason::NO_TIME, FilterStringId::NO_TIME},
    {FilterReason::LOCAL_INCONSISTENCY, FilterStringId::LOCAL_INCONSISTENCY},
    {FilterReason::VERY_LOCAL_INCONSISTENCY, FilterStringId::VERY_LOCAL_INCONSISTENCY},
};

}  // namespace

FilterReasonTable::FilterReasonTable()
{
    for (const FixedReason& reason : kFixedReasons)
        m_entries[reason.code] =
            FilterReasonEntry{reason.code, Translator::LoadStr(reason.stringId), 0};
}

int FilterReasonTable::Register(int code, const std::wstring& text)
{
    // A text equal to the fixed name of the code gets the bare code back.
    for (const auto& entry : m_entries) {
        if (entry.second.code == code && entry.second.name == text)
            return entry.first;
    }
    // A code's first use creates a 0 here, which becomes ordinal 1, because ordinal 0 would give
    // the bare code of the fixed reason.
    int& next = m_nextOrdinal[code];
    const int ordinal = next > 0 ? next : 1;
    next = ordinal + 1;
    // For code 7 the first text gets 107 and the second 207.
    const int value = ordinal * 100 + code;
    m_entries[value] = FilterReasonEntry{code, text, 0};
    return value;
}

const FilterReasonEntry* FilterReasonTable::Find(int value) const
{
    const auto it = m_entries.find(value);
    return it == m_entries.end() ? nullptr : &it->second;
}

FilterReasonEntry FilterReasonTable::GetReasonText(int value) const
{
    const int code = value % 100;
    if (code < FilterReason::FIRST_SCORED) {
        const FilterReasonEntry* entry = Find(value);
        // A 307 that was never registered falls back to the entry of 7.
        if (!entry)
            entry = Find(code);
        return entry ? *entry : FilterReasonEntry();
    }
    // A copy: the stored name stays as it is for the next value.
    const FilterReasonEntry* stored = Find(code);
    FilterReasonEntry entry = stored ? *stored : FilterReasonEntry();
    // 570091 has code 91, score 570 and the suffix " (57%)"; both divisions drop the remainder.
    entry.score = value / 1000;
    entry.name += L" (" + std::to_wstring(value / 10000) + L"%)";
    return entry;
}
