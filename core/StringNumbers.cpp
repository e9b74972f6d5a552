// Locale-free number formatting and parsing: std::to_chars and std::from_chars never look at
// the process locale, so a German user's files still say 47.5, not 47,5.
#include <cctype>
#include <charconv>
#include <climits>
#include <cwctype>
#include <vector>

#include "core/String.h"

namespace String {

namespace {

std::string UnsignedDigits(unsigned long long value, int radix)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % static_cast<unsigned>(radix)]);
        value /= static_cast<unsigned>(radix);
    } while (value != 0);
    return text;
}

std::wstring ToWideAscii(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The ASCII prefix of a wide text that can hold a number; other characters end it.
std::string NarrowNumberPrefix(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(std::min<size_t>(text.size(), 64));
    for (wchar_t c : text) {
        if (c <= 0 || c > 127)
            break;
        narrow += static_cast<char>(c);
    }
    return narrow;
}

size_t SkipSpace(const std::string& text, size_t pos)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    return pos;
}

// Reads an integer at pos as a stream would: optional sign, then digits. Out-of-range values
// are clamped. Returns the end of the number, or pos when there is none.
size_t ReadInteger(const std::string& text, size_t pos, int& value)
{
    const size_t start = pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    long long magnitude = 0;
    const size_t digitsStart = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == digitsStart)
        return start;
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        signedValue = INT_MAX;
    if (signedValue < INT_MIN)
        signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    return pos;
}

// Reads a decimal number at pos: optional sign, digits with an optional point, optional
// exponent. No "inf" or "nan". Returns the end, or pos when there is no number or it does not
// fit a double.
size_t ReadDouble(const std::string& text, size_t pos, double& value)
{
    size_t begin = pos;
    if (begin < text.size() && text[begin] == '+')
        ++begin;  // from_chars takes '-' but not '+'
    const size_t first = (begin < text.size() && text[begin] == '-') ? begin + 1 : begin;
    if (first >= text.size())
        return pos;
    const char c = text[first];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.')
        return pos;
    double parsed = 0;
    const char* data = text.data();
    auto result =
        std::from_chars(data + begin, data + text.size(), parsed, std::chars_format::general);
    if (result.ec != std::errc())
        return pos;
    value = parsed;
    return static_cast<size_t>(result.ptr - data);
}

}  // namespace

std::string ItoaA(int value, int radix)
{
    if (radix < 2 || radix > 36)
        return std::string();
    if (radix == 10 && value < 0)
        return "-" + UnsignedDigits(0ULL - static_cast<long long>(value), 10);
    return UnsignedDigits(static_cast<unsigned>(value), radix);
}

std::wstring Itoa(int value, int radix)
{
    return ToWideAscii(ItoaA(value, radix));
}

std::string FtoaA(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    // Fixed notation of the largest double needs 309 digits before the point. Files hold
    // hundreds of thousands of numbers of a few decimals: those need no buffer on the heap.
    const size_t size = static_cast<size_t>(decimals) + 330;
    char local[360];
    std::vector<char> large(size > sizeof local ? size : 0);
    char* const buffer = large.empty() ? local : large.data();
    const auto result =
        std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

std::wstring Ftoa(double value, int decimals)
{
    return ToWideAscii(FtoaA(value, decimals));
}

int AtoiA(const std::string& text)
{
    int value = 0;
    ReadInteger(text, SkipSpace(text, 0), value);
    return value;
}

double AtofA(const std::string& text)
{
    double value = 0;
    ReadDouble(text, SkipSpace(text, 0), value);
    return value;
}

int Atoi(const std::wstring& text)
{
    size_t start = 0;
    while (start < text.size() && std::iswspace(static_cast<wint_t>(text[start])))
        ++start;
    return AtoiA(NarrowNumberPrefix(text.substr(start)));
}

double Atof(const std::wstring& text)
{
    double value = 0;
    ReadLeadingDouble(text, value);
    return value;
}

bool ReadLeadingDouble(const std::wstring& text, double& value)
{
    size_t start = 0;
    while (start < text.size() && std::iswspace(static_cast<wint_t>(text[start])))
        ++start;
    const std::string narrow = NarrowNumberPrefix(text.substr(start));
    return ReadDouble(narrow, 0, value) != 0;
}

bool ReadLeadingDoubleA(const std::string& text, double& value)
{
    const size_t start = SkipSpace(text, 0);
    return ReadDouble(text, start, value) != start;
}

bool ParseInt(const std::string& text, int& value)
{
    const size_t begin = SkipSpace(text, 0);
    long long wide = 0;
    int parsed = 0;
    const size_t end = ReadInteger(text, begin, parsed);
    if (end == begin || SkipSpace(text, end) != text.size())
        return false;
    // ReadInteger clamps; a whole-number read must refuse what does not fit.
    const char* data = text.data();
    const size_t digits = (text[begin] == '+') ? begin + 1 : begin;
    auto result = std::from_chars(data + digits, data + end, wide);
    if (result.ec != std::errc() || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = parsed;
    return true;
}

bool ParseDouble(const std::string& text, double& value)
{
    const size_t begin = SkipSpace(text, 0);
    double parsed = 0;
    const size_t end = ReadDouble(text, begin, parsed);
    if (end == begin || SkipSpace(text, end) != text.size())
        return false;
    value = parsed;
    return true;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace String
