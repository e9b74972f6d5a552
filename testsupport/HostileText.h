#pragma once

#include <string>
#include <vector>

// Hostile variants of a good text file, for the tests of every reader.
namespace HostileText {

struct Variant
{
    std::string name;
    std::string content;
};

// The UTF-8 text as UTF-16, little- and big-endian, with and without a byte order mark, and
// cut inside a unit.
std::vector<Variant> Utf16Variants(const std::string& text);
// The text with broken UTF-8 (stray continuation bytes, overlong forms, surrogates, cut
// sequences, bytes FE and FF) at its start, inside its lines and at its end.
std::vector<Variant> InvalidUtf8Variants(const std::string& text);
// GPX documents nested 100,000 deep, closed and unclosed, around and inside a track point.
std::vector<Variant> DeepXmlVariants();

}  // namespace HostileText
