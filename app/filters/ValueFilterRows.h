#pragma once

#include <string>
#include <vector>

#include "core/UnitsConv.h"

// The six limits of the filter by value as the dialog shows them, and how typed limits become
// filters: a limit typed in the user's units, converted to the stored units (metres, km/h,
// m/s²), with the condition text that names the filtered points' reason.
namespace ValueFilterRows {

struct Row
{
    int kind;           // the filter kind, the base reason code
    unsigned labelId;   // string id of the label text
    unsigned prefixId;  // string id of the condition prefix
    int editId;         // control ids
    int labelControlId;
};

constexpr int ROW_COUNT = 6;
// In dialog order; the minimum speed (index 2) stays hidden.
extern const Row ROWS[ROW_COUNT];
constexpr int HIDDEN_ROW = 2;

// What the command makes one filter of.
struct Record
{
    int kind = 0;
    std::wstring condition;
    double threshold = 0;  // stored units
};

// The unit of the kind's value in the measuring system; empty for a kind of no filter.
std::wstring UnitNotation(int kind, UnitsConv::MeasuringSystem system);
// "<label> (<unit>):".
std::wstring LabelText(const Row& row, UnitsConv::MeasuringSystem system);
// One text per row, in row order. Rows left empty, or whose number is not above 0, are
// skipped.
std::vector<Record> GetFilters(const std::vector<std::wstring>& texts,
                               UnitsConv::MeasuringSystem system);

}  // namespace ValueFilterRows
