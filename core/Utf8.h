#pragma once

#include <cstddef>
#include <string>

// The one rule for well-formed UTF-8 in the system: the text conversions decode by it and the
// document readers let through only what it accepts. A sequence is well-formed when its lead
// byte announces its length, each further byte is a continuation byte in the range that the
// lead allows, and it encodes a Unicode scalar value: no overlong form, no surrogate
// (U+D800..U+DFFF), nothing above U+10FFFF.
namespace Utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

struct Sequence
{
    char32_t codePoint = REPLACEMENT;  // U+FFFD when the sequence is ill-formed
    // Bytes the sequence takes, at least 1. An ill-formed sequence takes the longest start of
    // a well-formed one (one byte when even the lead is wrong), so that each broken piece
    // counts once, as Unicode recommends for replacement.
    size_t length = 1;
    bool valid = false;
    // Ill-formed only because the bytes ended: more bytes could still complete it.
    bool cut = false;
};

// The sequence at the start of bytes (size > 0).
Sequence Decode(const char* bytes, size_t size);

bool IsWellFormed(const char* bytes, size_t size);

// Appends the UTF-8 bytes of c; a surrogate or a value above U+10FFFF is written as U+FFFD.
void Append(std::string& out, char32_t c);

}  // namespace Utf8
