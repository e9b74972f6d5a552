#pragma once

#include <cstddef>
#include <string>

// Text files written as UTF-16 are known by their byte order mark; the readers of text formats
// see them as UTF-8, as if they had been saved so.
enum class Utf16Order
{
    NONE,
    LITTLE,  // the mark FF FE
    BIG      // the mark FE FF
};

// The byte order the first two bytes announce; NONE without a UTF-16 mark.
Utf16Order Utf16OrderOfMark(const char* bytes, size_t size);

// Turns UTF-16 code units, given in blocks of any length, into UTF-8. A unit or a surrogate
// pair cut by a block's end is completed from the next block; an unpaired surrogate becomes
// U+FFFD, as does a unit still incomplete at Finish.
class Utf16Decoder
{
public:
    static const size_t MARK_SIZE = 2;

    explicit Utf16Decoder(Utf16Order order) : m_bigEndian(order == Utf16Order::BIG) {}

    // Appends the text of the bytes (the mark left out by the caller).
    void Decode(const char* bytes, size_t size, std::string& text);
    // Appends U+FFFD for what the last block left incomplete.
    void Finish(std::string& text);

private:
    void TakeUnit(char16_t unit, std::wstring& points);

    bool m_bigEndian;
    char16_t m_highSurrogate = 0;
    int m_oddByte = -1;  // the first byte of a unit cut by a block's end
};
