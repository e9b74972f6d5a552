#pragma once

#include <string>

// Pieces shared by the formatters of units and sizes.
namespace UnitsText {

// The text of an id of the common string table (XmlResources).
std::wstring Load(unsigned id);
// The value rounded to a whole number, in the user's locale; a value beyond the range of int
// keeps its size and a non-finite one reads as the locale writes it.
std::wstring WholeNumber(double value);

}  // namespace UnitsText
