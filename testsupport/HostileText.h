#pragma once

#include <map>
#include <set>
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

// The text with every "@NAME@" replaced by the field of that name.
std::string Substitute(std::string text, const std::map<std::string, std::string>& fields);
// Texts to put in a number field in place of its good value: numbers that fit no double
// (1e999, NaN, inf), odd forms and no number at all, each alone and after the good value's
// leading digits ("48" + "1e999").
std::vector<std::string> NumberFieldTexts(const std::string& good);
// The tokens among them that hold no number a double holds: a coordinate made of one is no
// position.
const std::set<std::string>& NoNumberTokens();

}  // namespace HostileText
