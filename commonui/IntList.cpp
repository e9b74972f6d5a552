/*
 * Converts between integers and comma-separated text, so that what Join writes, Parse reads back.
 */
#include "commonui/IntList.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace IntList {

std::vector<int> Parse(const std::wstring& text)
{
    std::wstring lines = text;
    // The stream skips line breaks as white space, so "1,,2" gives 1 and 2, while "1,x,2" gives
    // only 1.
    std::replace(lines.begin(), lines.end(), L',', L'\n');
    std::wistringstream stream(lines);
    stream.imbue(std::locale::classic());
    std::vector<int> numbers;
    int value = 0;
    while (stream >> value)
        numbers.push_back(value);
    return numbers;
}

std::wstring Join(const std::vector<int>& numbers)
{
    std::wstring text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += L',';
        text += std::to_wstring(numbers[i]);
    }
    return text;
}

}  // namespace IntList
