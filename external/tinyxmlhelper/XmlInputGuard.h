#pragma once

#include <cstddef>
#include <string>

// Checks on raw document bytes before TinyXML sees them. TinyXML trusts the lead byte of a
// UTF-8 sequence (a stray 0xE9 swallows the "</" after it) and parses nested elements by
// recursion, so hostile input could derail or overflow it.
namespace XmlInputGuard {

// Deeper than any real document, shallow enough for TinyXML's recursion on a small stack.
constexpr size_t MAX_ELEMENT_DEPTH = 1000;
// TinyXML compares each attribute with all earlier ones of its element, so an element costs the
// square of its attributes: more than this are refused before TinyXML sees them.
constexpr size_t MAX_ATTRIBUTES = 1000;
// Elements with more attributes than CROWDED_ELEMENT each cost a good deal of that square; the
// attributes of all such elements of a document together stay below MAX_CROWDED_ATTRIBUTES, so
// that no document keeps the parser busy for more than a second or so.
constexpr size_t CROWDED_ELEMENT = 16;
constexpr size_t MAX_CROWDED_ATTRIBUTES = 100000;
// TinyXML's tree takes some 200 bytes a node: a document parsed whole keeps to this many tags
// and attributes, so that its tree stays within a few hundred megabytes.
constexpr size_t MAX_WHOLE_DOCUMENT_NODES = 1000000;

// Replaces each ill-formed piece by the UTF-8 bytes of U+FFFD, by Utf8::Decode's rule, so the
// result reads as String::Utf8ToWide reads the original. Well-formed text is left as it is.
void RepairUtf8(std::string& bytes);

// The length of the leading part of bytes that ends on a sequence boundary, so that RepairUtf8
// of that part equals RepairUtf8 of the whole up to there: a trailing sequence that bytes
// which follow may still complete is left out. For bytes read in blocks.
size_t CompleteSequencesEnd(const char* bytes, size_t size);

// What TinyXML would make of a document, counted in one pass over its markup as TinyXML would
// see it: start tags, end tags and empty-element tags, with comments, CDATA, declarations and
// quoted attribute values skipped. The count stops at the first start tag past a limit above.
struct MarkupCounts
{
    size_t depth = 0;              // the deepest nesting of elements
    size_t mostAttributes = 0;     // of one element
    size_t crowdedAttributes = 0;  // of all elements with more than CROWDED_ELEMENT
    size_t nodes = 0;              // tags, comments, declarations and attributes
    bool doctype = false;          // a document type declaration
};

MarkupCounts CountMarkup(const std::string& bytes);

// The reason the counts are beyond a limit above (in English, naming the limit), or null. The
// text lives as long as the program.
const std::string* LimitExceeded(const MarkupCounts& counts);

}  // namespace XmlInputGuard
