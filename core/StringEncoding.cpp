/*
 * Converts wide text to and from UTF-8 and Windows-1252, one character or sequence at a time. The
 * UTF-8 work rests on the Utf8 helpers, and the code page differs from the first 256 code points
 * only in 0x80..0x9F, which one table covers in both directions. The "Local" functions are the
 * UTF-8 conversions under another name.
 */
#include <cstdint>

#include "core/String.h"
#include "core/Utf8.h"

namespace String {

namespace {

// Windows-1252 characters 0x80..0x9F; 0 where the code page has none.
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Searches the table backwards: U+2122 sits at index 25, so it becomes 0x80 + 25 = 0x99. A code
// point in 0x80..0x9F itself matches no entry and gives '?'.
char AnsiFromWide(wchar_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && static_cast<wchar_t>(kCp1252High[i]) == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        Utf8::Append(out, static_cast<char32_t>(static_cast<std::uint32_t>(c)));
    return out;
}

std::wstring Utf8ToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        // ASCII bytes stand for themselves and skip the decoder. For the rest, the loop moves on
        // by the length Decode reports, so that must never be 0.
        if (byte < 0x80) {
            out += static_cast<wchar_t>(byte);
            ++pos;
            continue;
        }
        const Utf8::Sequence sequence = Utf8::Decode(text.data() + pos, text.size() - pos);
        out += static_cast<wchar_t>(sequence.codePoint);
        pos += sequence.length;
    }
    return out;
}

std::string LocalToUtf8(const std::wstring& text)
{
    return WideToUtf8(text);
}

std::wstring Utf8ToLocal(const std::string& text)
{
    return Utf8ToWide(text);
}

std::string WideToAnsi(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out += AnsiFromWide(c);
    return out;
}

std::wstring AnsiToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // A zero entry marks a byte without a character and becomes the replacement character;
        // converting that back gives '?', not the original byte.
        if (c >= 0x80 && c < 0xA0)
            out += kCp1252High[c - 0x80] ? static_cast<wchar_t>(kCp1252High[c - 0x80])
                                         : static_cast<wchar_t>(Utf8::REPLACEMENT);
        else
            out += static_cast<wchar_t>(c);
    }
    return out;
}

}  // namespace String
