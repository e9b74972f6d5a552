/*
 * Builds difficult inputs for parser tests: text in other or broken encodings, very deep XML, and
 * odd texts for number fields. The encoding variants start from a good text the caller supplies,
 * and each variant carries a description beside its bytes. UTF-16 is made by decoding to code
 * points first and then writing units in the byte order asked for. Templates with marked fields
 * can be filled in separately.
 */
#include "testsupport/HostileText.h"

namespace HostileText {
namespace {

const int DEEP = 100000;

std::string Repeat(const std::string& text, int count)
{
    std::string all;
    all.reserve(text.size() * count);
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

// Code points of well-formed UTF-8; a broken byte stands for itself.
std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string points;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask below keeps its payload bits. For the bytes
        // C3 A9 the length is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
        const int length = byte < 0x80    ? 1
                           : byte >= 0xF0 ? 4
                           : byte >= 0xE0 ? 3
                           : byte >= 0xC0 ? 2
                                          : 1;
        char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        bool whole = i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points += whole ? point : byte;
        // After a broken sequence only one byte is skipped, so a good character right behind it is
        // still found.
        i += whole ? length : 1;
    }
    return points;
}

std::string Utf16(const std::string& text, bool bigEndian, bool mark)
{
    std::u16string units;
    if (mark)
        units += u'\xFEFF';
    for (char32_t point : DecodeUtf8(text)) {
        // Points above FFFF need a surrogate pair: 1F600 less 10000 is F600, whose upper bits give
        // D83D and whose low ten bits give DE00.
        if (point > 0xFFFF) {
            point -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (point >> 10));
            units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            units += static_cast<char16_t>(point);
        }
    }
    std::string bytes;
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace

std::vector<Variant> Utf16Variants(const std::string& text)
{
    const std::string little = Utf16(text, false, true);
    // The last variant relies on / binding tighter than |. Half the size with the lowest bit set
    // is odd, so the cut splits a unit: 8 bytes give 4 | 1 = 5.
    return {{"UTF-16LE with mark", little},
            {"UTF-16BE with mark", Utf16(text, true, true)},
            {"UTF-16LE without mark", Utf16(text, false, false)},
            {"UTF-16 cut in a unit", little.substr(0, little.size() / 2 | 1)}};
}

std::vector<Variant> InvalidUtf8Variants(const std::string& text)
{
    const std::string broken[] = {"\x80\xBF", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xE2\x82", "\xFE\xFF", "\xF0\x9F"};
    std::vector<Variant> variants;
    for (const std::string& bytes : broken) {
        std::string spoiled = bytes + text;
        // Inside a line, a few characters in, at a third and at two thirds of the text.
        for (size_t third : {spoiled.size() / 3, 2 * spoiled.size() / 3}) {
            const size_t line = spoiled.find('\n', third);
            // Five past the line break leaves four characters of the line ahead of the bytes.
            // Without a later break, or too near the end, this insertion is left out; the bytes at
            // the front and the end remain.
            if (line != std::string::npos && line + 5 < spoiled.size())
                spoiled.insert(line + 5, bytes);
        }
        variants.push_back({"broken UTF-8 " + std::to_string(variants.size()), spoiled + bytes});
    }
    return variants;
}

std::vector<Variant> DeepXmlVariants()
{
    const std::string head = "<?xml version=\"1.0\"?><gpx version=\"1.1\">";
    const std::string point = "<trk><trkseg><trkpt lat=\"1\" lon=\"2\">";
    const std::string pointEnd = "</trkpt></trkseg></trk></gpx>";
    // Closed and unclosed nesting both appear, since a parser can run deep while opening elements
    // and again while closing them.
    return {
        {"deep unclosed", head + Repeat("<trk>", DEEP)},
        {"deep closed", head + Repeat("<a>", DEEP) + Repeat("</a>", DEEP) + "</gpx>"},
        {"deep in a point", head + point + Repeat("<e>", DEEP) + Repeat("</e>", DEEP) + pointEnd},
        {"deep unclosed in a point", head + point + Repeat("<extensions>", DEEP)},
        {"deep comments and CDATA", head + Repeat("<a><!--c--><![CDATA[x]]>", DEEP)},
    };
}

std::string Substitute(std::string text, const std::map<std::string, std::string>& fields)
{
    // Fields are replaced in map order, so a value may hold the key of a later field: with lat as
    // "@lon@" and lon as "2", "@lat@" ends as "2". Keys without a field stay in the text.
    for (const auto& field : fields) {
        const std::string key = "@" + field.first + "@";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), field.second);
    }
    return text;
}

std::vector<std::string> NumberFieldTexts(const std::string& good)
{
    const char* const tokens[] = {
        "1e999",
        "-1e999",
        "1e-999",
        "NaN",
        "nan",
        "-nan",
        "inf",
        "-inf",
        "Infinity",
        "1e308",
        "-1e308",
        "4.9e-324",
        "99999999999999999999999999",
        "0x1p8",
        "-0",
        "",
        "+",
        "-",
        ".",
        "1.2.3",
        "1e",
        "e5",
    };
    // Dropping two characters leaves a believable start: "47.1234" gives "47.12", and with NaN
    // "47.12NaN", which tests a parser that stops at the first bad character. A text of two
    // characters or fewer leaves no start.
    const std::string head = good.substr(0, good.size() > 2 ? good.size() - 2 : 0);
    std::vector<std::string> texts;
    for (const char* token : tokens) {
        texts.push_back(token);
        texts.push_back(head + token);
    }
    return texts;
}

const std::set<std::string>& NoNumberTokens()
{
    // These are the bare tokens that yield no finite number even from their beginning. "1.2.3" and
    // "1e" are absent because a number can be read from their start. The set is built on the first
    // call and lasts until the program ends, so the reference stays valid.
    static const std::set<std::string> tokens = {"1e999", "-1e999", "NaN",      "nan", "-nan",
                                                 "inf",   "-inf",   "Infinity", "",    "+",
                                                 "-",     ".",      "e5"};
    return tokens;
}

}  // namespace HostileText
