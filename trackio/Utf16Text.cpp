/*
 * Recognises a UTF-16 byte order mark and converts the bytes after it to UTF-8 block by block.
 * Decode pairs bytes into units and TakeUnit pairs surrogates into code points; the halves a block
 * leaves over wait in the decoder, so one decoder serves one text, with Finish called last.
 */
#include "trackio/Utf16Text.h"

#include "core/String.h"

namespace {

const wchar_t REPLACEMENT = 0xFFFD;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Utf16Order Utf16OrderOfMark(const char* bytes, size_t size)
{
    if (size < Utf16Decoder::MARK_SIZE)
        return Utf16Order::NONE;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE)
        return Utf16Order::LITTLE;
    if (first == 0xFE && second == 0xFF)
        return Utf16Order::BIG;
    return Utf16Order::NONE;
}

void Utf16Decoder::Decode(const char* bytes, size_t size, std::string& text)
{
    std::wstring points;
    points.reserve(size / 2 + 1);
    size_t at = 0;
    // An empty block must leave the waiting byte alone, hence the size test.
    if (m_oddByte >= 0 && size > 0) {
        const auto next = static_cast<unsigned char>(bytes[0]);
        TakeUnit(m_bigEndian ? (m_oddByte << 8 | next) : (next << 8 | m_oddByte), points);
        m_oddByte = -1;
        at = 1;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (; at + 1 < size; at += 2)
        TakeUnit(m_bigEndian ? (data[at] << 8 | data[at + 1]) : (data[at + 1] << 8 | data[at]),
                 points);
    if (at < size)
        m_oddByte = data[at];
    text += String::WideToUtf8(points);
}

void Utf16Decoder::Finish(std::string& text)
{
    // A waiting surrogate and a waiting byte together still give a single U+FFFD.
    if (m_highSurrogate != 0 || m_oddByte >= 0)
        text += String::WideToUtf8(std::wstring(1, REPLACEMENT));
    m_highSurrogate = 0;
    m_oddByte = -1;
}

// Code points never include a surrogate, so the UTF-8 made of them is well-formed.
void Utf16Decoder::TakeUnit(char16_t unit, std::wstring& points)
{
    if (m_highSurrogate != 0) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            points += static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // The unit itself is still handled below, as it may be an ordinary character or start a
        // new pair.
        points += REPLACEMENT;
    }
    if (IsHighSurrogate(unit))
        m_highSurrogate = unit;
    else
        points += IsLowSurrogate(unit) ? REPLACEMENT : static_cast<wchar_t>(unit);
}
