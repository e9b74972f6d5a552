#pragma once

#include <cstddef>
#include <string>

// Checks on raw document bytes before TinyXML sees them. TinyXML trusts the lead byte of a
// UTF-8 sequence (a stray 0xE9 swallows the "</" after it) and parses nested elements by
// recursion, so hostile input could derail or overflow it.
namespace XmlInputGuard {

// Deeper than any real document, shallow enough for TinyXML's recursion on a small stack.
constexpr size_t MAX_ELEMENT_DEPTH = 1000;

// Replaces every byte that does not start or continue a well-formed UTF-8 sequence by the
// UTF-8 bytes of U+FFFD. Text that is already well-formed is left as it is.
void RepairUtf8(std::string& bytes);

// The length of the leading part of bytes that ends on a sequence boundary, so that RepairUtf8
// of that part equals RepairUtf8 of the whole up to there: a trailing lead byte whose sequence
// may still be completed by bytes that follow is left out. For bytes read in blocks.
size_t CompleteSequencesEnd(const char* bytes, size_t size);

// True when RepairUtf8 would leave the bytes as they are.
bool IsWellFormedUtf8(const char* bytes, size_t size);

// False when elements nest deeper than the limit, as TinyXML would see them: start tags,
// end tags and empty-element tags, with comments, CDATA, declarations and quoted attribute
// values skipped.
bool NestingWithin(const std::string& bytes, size_t maxDepth);

}  // namespace XmlInputGuard
