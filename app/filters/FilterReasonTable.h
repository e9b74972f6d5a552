#pragma once

#include <map>
#include <string>

// A filter reason as shown to the user.
struct FilterReasonEntry
{
    int code = 0;  // the base reason, 1-99; 0 for none
    std::wstring name;
    int score = 0;  // the inconsistency score of codes 90-99, else 0
};

// Names of filter reason values (see FilterReasons.h): the fixed reasons from the string
// table, and the condition texts a filter by value registers, each under a value of its own.
// One table lives for the whole run; registered entries are never removed.
class FilterReasonTable
{
public:
    // The fixed reasons, named in the language loaded now.
    FilterReasonTable();

    // The value of the entry with this code and text, registering it as the code's next
    // ordinal * 100 + code when there is none yet. code must be 1-89.
    int Register(int code, const std::wstring& text);

    // The entry of a value. Codes below 90: the value's own entry, else its code's, else an
    // empty entry. Codes 90-99: the code's entry with the score (value / 1000) and its percent
    // (value / 10000) appended to the name as " (57%)".
    FilterReasonEntry GetReasonText(int value) const;

private:
    const FilterReasonEntry* Find(int value) const;

    std::map<int, FilterReasonEntry> m_entries;
    std::map<int, int> m_nextOrdinal;
};
