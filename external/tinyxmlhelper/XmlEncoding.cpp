/*
 * Finds the encoding name inside an XML declaration and turns windows-1252 bytes into UTF-8. One
 * private search gives the place of the name as byte offsets, and both reading the name and
 * replacing it rest on that search, so they agree on which name counts. The decoding keeps no
 * state between calls and leaves the declaration's wording alone: a decoded document still names
 * its old encoding until DeclareUtf8 replaces it.
 */
#include "external/tinyxmlhelper/XmlEncoding.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/Utf8.h"

namespace XmlEncoding {

namespace {

// Code points of windows-1252's bytes 0x80-0x9F; the five it leaves undefined stay the
// control characters of the same value.
const char16_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const char* const WINDOWS_1252_NAMES[] = {"windows-1252", "cp1252",     "x-cp1252", "iso-8859-1",
                                          "iso8859-1",    "iso_8859-1", "latin1",   "latin-1",
                                          "l1",           "iso-ir-100", "cp819",    "ibm819"};

// The four white space characters of XML itself; XmlScanner::IsSpace also takes '\v' and '\f'.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the value of the declaration's encoding lies, quotes left out; false when the text
// does not begin with a declaration (white space aside) that names one.
bool FindEncodingValue(const char* text, size_t size, size_t& begin, size_t& end)
{
    size = std::min(size, DECLARATION_WINDOW);
    size_t pos = 0;
    while (pos < size && IsSpace(text[pos]))
        ++pos;
    if (size - pos < 6 || std::memcmp(text + pos, "<?xml", 5) != 0 || !IsSpace(text[pos + 5]))
        return false;
    // Without a "?>" in the window the search gives the window's end, so a longer declaration is
    // read as far as it goes.
    const char* declarationEnd = std::search(text + pos, text + size, "?>", "?>" + 2);
    const std::string declaration(text + pos, declarationEnd);
    static const char NAME[] = "encoding";
    for (size_t at = declaration.find(NAME); at != std::string::npos;
         at = declaration.find(NAME, at + 1)) {
        // The text begins with "<?xml", so at is at least 5 and at - 1 is in range. The space
        // demanded here passes over longer words that merely end in "encoding".
        if (!IsSpace(declaration[at - 1]))
            continue;
        size_t value = at + sizeof NAME - 1;
        while (value < declaration.size() && IsSpace(declaration[value]))
            ++value;
        if (value >= declaration.size() || declaration[value] != '=')
            continue;
        ++value;
        while (value < declaration.size() && IsSpace(declaration[value]))
            ++value;
        if (value >= declaration.size() ||
            (declaration[value] != '"' && declaration[value] != '\''))
            return false;
        const size_t close = declaration.find(declaration[value], value + 1);
        if (close == std::string::npos)
            return false;
        // With version="1.0" and encoding="latin1" set apart by single spaces, the word is found
        // at 20, the opening quote at 29 and the closing one at 36. The offsets are then 30 and
        // 36, plus the white space skipped at the start.
        begin = pos + value + 1;
        end = pos + close;
        return true;
    }
    return false;
}

}  // namespace

bool FindDeclared(const char* head, size_t size, std::string& name)
{
    size_t begin = 0, end = 0;
    if (!FindEncodingValue(head, size, begin, end))
        return false;
    name.assign(head + begin, head + end);
    return true;
}

bool IsWindows1252(const std::string& name)
{
    return std::any_of(
        std::begin(WINDOWS_1252_NAMES), std::end(WINDOWS_1252_NAMES),
        [&name](const char* decoded) { return strcasecmp(decoded, name.c_str()) == 0; });
}

void AppendAsUtf8(const char* bytes, size_t size, std::string& out)
{
    out.reserve(out.size() + size + size / 8);
    for (size_t i = 0; i < size; ++i) {
        // Where char is signed, bytes from 0x80 on would be negative and pass the first test. 0x80
        // takes entry 0 of the table, U+20AC, while 0xE9 is its own code point.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
            out += static_cast<char>(byte);
        else if (byte < 0xA0)
            Utf8::Append(out, WINDOWS_1252_HIGH[byte - 0x80]);
        else
            Utf8::Append(out, byte);
    }
}

void DeclareUtf8(std::string& document)
{
    size_t begin = 0, end = 0;
    if (FindEncodingValue(document.data(), document.size(), begin, end))
        document.replace(begin, end - begin, "UTF-8");
}

}  // namespace XmlEncoding
