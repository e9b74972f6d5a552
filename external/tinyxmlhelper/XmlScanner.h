#pragma once

#include <cstddef>
#include <string_view>

#include "external/tinyxmlhelper/XmlInputGuard.h"

// Finds the extent of XML markup in a buffer that may not yet hold the whole document, for
// the readers that take a document piece by piece (the GPX stream parser, XmlElementWalker).
// Only a plain subset of XML is accepted, one in which TinyXML finds the same boundaries:
// elements whose names start with a letter, '_' or a non-ASCII byte and whose attribute values
// are quoted, text, comments and CDATA sections. Everything else is UNSUPPORTED. Pure functions
// of the bytes given; the pointers returned point into them.
namespace XmlScanner {

enum Result
{
    COMPLETE,
    INCOMPLETE,  // the buffer ends before the markup does: give more bytes and ask again
    UNSUPPORTED,
    TOO_MANY_ATTRIBUTES,  // an element has more than XmlInputGuard::MAX_ATTRIBUTES
    TOO_MANY_NODES        // an element holds more tags and attributes than allowed
};

// The start tag whose '<' is at begin: its name, whether it is an empty-element tag, the number
// of its attributes, and the position after its '>'.
Result StartTag(const char* begin, const char* end, std::string_view& name, bool& empty,
                size_t& attributes, const char*& after);

// A comment or CDATA section at begin, up to the position after its terminator.
Result CommentOrCdata(const char* begin, const char* end, const char*& after);

// The whole element whose start tag begins at begin, with all it holds, up to the position
// after its end tag. UNSUPPORTED too when elements nest deeper than maxDepth inside it. Counts
// what it holds: its tags, comments and attributes (nodes), at most maxNodes, and the
// attributes of its crowded elements.
//
// Plain markup (tags of a few attributes, text, a few levels deep, as in a track point) takes a
// fast way, once over the bytes; the first thing off that way (a comment, a crowded element,
// markup that is unsupported or cut off) hands the element to the general scan, which gives the
// result.
Result Element(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
               XmlInputGuard::MarkupCounts& counts, const char*& after);
// Element by the general scan alone, the measure of the fast way in tests.
Result ElementByGeneralScan(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
                            XmlInputGuard::MarkupCounts& counts, const char*& after);

// White space between markup, as the XML parser counts it.
constexpr bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A byte that may begin an element name. 0xEF is left out: in UTF-8 documents the parser skips
// byte order marks (EF BB BF) as white space.
constexpr bool IsNameStart(unsigned char c)
{
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || (c >= 0x80 && c != 0xEF);
}

constexpr bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

}  // namespace XmlScanner
