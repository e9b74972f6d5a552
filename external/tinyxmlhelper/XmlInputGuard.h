#pragma once

#include <cstddef>
#include <string>

// Checks on raw document bytes before TinyXML sees them. TinyXML trusts the lead byte of a
// UTF-8 sequence (a stray 0xE9 swallows the "</" after it) and parses nested elements by
// recursion, so hostile input could derail or overflow it.
namespace XmlInputGuard {

// Deeper than any real document, shallow enough for TinyXML's recursion on a small stack.
constexpr size_t MAX_ELEMENT_DEPTH = 1000;

// Replaces each ill-formed piece by the UTF-8 bytes of U+FFFD, by Utf8::Decode's rule, so the
// result reads as String::Utf8ToWide reads the original. Well-formed text is left as it is.
void RepairUtf8(std::string& bytes);

// The length of the leading part of bytes that ends on a sequence boundary, so that RepairUtf8
// of that part equals RepairUtf8 of the whole up to there: a trailing sequence that bytes
// which follow may still complete is left out. For bytes read in blocks.
size_t CompleteSequencesEnd(const char* bytes, size_t size);

// False when elements nest deeper than the limit, as TinyXML would see them: start tags,
// end tags and empty-element tags, with comments, CDATA, declarations and quoted attribute
// values skipped.
bool NestingWithin(const std::string& bytes, size_t maxDepth);

}  // namespace XmlInputGuard
