#pragma once

#include <string>
#include <vector>

// Lists of integers as the settings store keeps them: decimal numbers joined by commas.
namespace IntList {

// The integers at the start of the text; reading stops at the first piece that is no number
// (or does not fit an int). Locale-free.
std::vector<int> Parse(const std::wstring& text);
// The numbers joined by commas.
std::wstring Join(const std::vector<int>& numbers);

}  // namespace IntList
