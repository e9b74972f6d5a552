/*
 * Decodes, checks and writes UTF-8. IsWellFormed skips ASCII runs with AsciiRunEnd and gives each
 * other sequence to Decode, which alone decides what is valid. Append works the other way, from a
 * code point to bytes. Nothing is allocated except by the string that Append extends.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Utf8 {

namespace {

bool IsScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Eight bytes at a time while they are all ASCII, which most texts are.
size_t AsciiRunEnd(const char* bytes, size_t size, size_t pos)
{
    // The top bit of each byte; it is set just in bytes that are not ASCII, so byte order does not
    // matter.
    const uint64_t highBits = 0x8080808080808080ULL;
    while (pos + 8 <= size) {
        uint64_t word;
        // Copied because bytes + pos may not be aligned for a uint64_t.
        std::memcpy(&word, bytes + pos, 8);
        if (word & highBits)
            break;
        pos += 8;
    }
    // Handles the last bytes, fewer than eight, and finds the exact place within a word that
    // stopped the loop above.
    while (pos < size && static_cast<unsigned char>(bytes[pos]) < 0x80)
        ++pos;
    return pos;
}

}  // namespace

Sequence Decode(const char* bytes, size_t size)
{
    const auto byte = [bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    Sequence sequence;
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        sequence.codePoint = lead;
        sequence.valid = true;
        return sequence;
    }
    size_t length = 0;
    char32_t c = 0;
    // The range of the second byte shuts out overlong forms, surrogates and values past
    // U+10FFFF; later bytes are any continuation byte.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        // After E0 a second byte below A0 would encode less than U+0800; after ED one above 9F
        // would give a surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        // Likewise F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within
        // U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return sequence;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= size) {
            sequence.cut = true;
            return sequence;
        }
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return sequence;
        // Each byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        c = (c << 6) | (next & 0x3F);
        // Grows only after a byte is accepted: E2 82 41 ends with length 2, and 41 is left for the
        // next call.
        sequence.length = i + 1;
    }
    sequence.codePoint = c;
    sequence.valid = true;
    return sequence;
}

bool IsWellFormed(const char* bytes, size_t size)
{
    // Inside the loop pos is at a non-ASCII byte, so Decode gets at least one byte.
    for (size_t pos = AsciiRunEnd(bytes, size, 0); pos < size;) {
        const Sequence sequence = Decode(bytes + pos, size - pos);
        if (!sequence.valid)
            return false;
        pos = AsciiRunEnd(bytes, size, pos + sequence.length);
    }
    return true;
}

void Append(std::string& out, char32_t c)
{
    if (!IsScalarValue(c))
        c = REPLACEMENT;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace Utf8
