/*
 * Converts a version to and from text and orders two versions by the first part that differs.
 * FromString stores each part as soon as ReadInt has read it, so text that breaks off leaves new
 * parts followed by old ones. The comparison operators in the header all rest on Compare.
 */
#include "core/Version.h"

#include <climits>
#include <cwctype>

namespace {

// Reads an optionally signed decimal number at pos, white space before it skipped, in the way
// "%d" does; the value saturates instead of overflowing. False when there is no digit.
bool ReadInt(const std::wstring& text, size_t& pos, int& value)
{
    size_t i = pos;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
        return false;
    long long number = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Past INT_MAX the number stops growing, well within long long, but the digits are still
        // consumed so that pos ends behind them.
        if (number <= INT_MAX)
            number = number * 10 + (text[i] - L'0');
    }
    if (negative)
        number = -number;
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    pos = i;
    return true;
}

int Sign(int a, int b)
{
    // Compares instead of subtracting, which could overflow for parts far apart.
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

std::wstring Version::ToString() const
{
    return std::to_wstring(m_major) + L"." + std::to_wstring(m_minor) + L"." +
           std::to_wstring(m_build);
}

void Version::FromString(const std::wstring& text)
{
    int* parts[] = {&m_major, &m_minor, &m_build};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Reading "2.1" into 1.0.15 ends here at the third part and gives 2.1.15.
            if (pos >= text.size() || text[pos] != L'.')
                return;
            ++pos;
        }
        if (!ReadInt(text, pos, *parts[i]))
            return;
    }
}

int Version::Compare(const Version& other) const
{
    if (m_major != other.m_major)
        return Sign(m_major, other.m_major);
    if (m_minor != other.m_minor)
        return Sign(m_minor, other.m_minor);
    return Sign(m_build, other.m_build);
}
