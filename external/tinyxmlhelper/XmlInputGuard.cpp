/*
 * Repairs ill-formed UTF-8 and measures how much markup a document holds, without building a tree.
 * CountMarkup jumps from one '<' to the next, and each branch moves past the markup it recognised,
 * so that a '<' in a comment, a CDATA section or a quoted value is not taken for a tag.
 * LimitExceeded turns the counts into a reason and is also the brake of the count itself, so
 * counts beyond a limit may cover only part of the document.
 */
#include "external/tinyxmlhelper/XmlInputGuard.h"

#include <algorithm>
#include <cstring>

#include "core/Utf8.h"

namespace XmlInputGuard {

namespace {

// The position after the terminator searched from pos, or the end of the text.
size_t SkipPast(const std::string& bytes, size_t pos, const char* terminator)
{
    const size_t found = bytes.find(terminator, pos);
    // Unterminated markup runs to the end of the text, where the next search for '<' finds nothing
    // and the count ends.
    return found == std::string::npos ? bytes.size() : found + std::strlen(terminator);
}

bool StartsElement(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

// Reads the start tag whose '<' is at pos; sets empty for "/>" and counts its attributes by
// their '=' outside quotes. Returns the position after it.
size_t SkipStartTag(const std::string& bytes, size_t pos, bool& empty, size_t& attributes)
{
    // The last byte seen outside a quoted value, its closing quote included. When a value ends in
    // a slash, as in a="x/", this holds the quote at the '>', so the tag is not mistaken for an
    // empty one.
    char previous = 0;
    attributes = 0;
    for (++pos; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        // The value is jumped over whole, up to the same kind of quote, so a '>' in it does not
        // end the tag and an '=' in it adds no attribute.
        if (c == '"' || c == '\'') {
            const size_t close = bytes.find(c, pos + 1);
            if (close == std::string::npos)
                break;
            pos = close;
        } else if (c == '>') {
            empty = previous == '/';
            return pos + 1;
        } else if (c == '=') {
            ++attributes;
        }
        previous = c;
    }
    empty = true;  // unterminated: the parser stops here
    return bytes.size();
}

void CountAttributes(size_t attributes, MarkupCounts& counts)
{
    // The tag itself is already counted by CountMarkup. An element of 16 attributes adds nothing
    // to the crowded ones, one of 17 adds all 17.
    counts.nodes += attributes;
    counts.mostAttributes = std::max(counts.mostAttributes, attributes);
    if (attributes > CROWDED_ELEMENT)
        counts.crowdedAttributes += attributes;
}

}  // namespace

void RepairUtf8(std::string& bytes)
{
    if (Utf8::IsWellFormed(bytes.data(), bytes.size()))
        return;
    std::string repaired;
    repaired.reserve(bytes.size() + bytes.size() / 8);
    for (size_t pos = 0; pos < bytes.size();) {
        const Utf8::Sequence sequence = Utf8::Decode(bytes.data() + pos, bytes.size() - pos);
        if (sequence.valid)
            repaired.append(bytes, pos, sequence.length);
        else
            Utf8::Append(repaired, Utf8::REPLACEMENT);
        // Ill-formed pieces are stepped over by their length too. One bad byte becomes the three
        // bytes of U+FFFD, so the result may be longer than the source.
        pos += sequence.length;
    }
    bytes.swap(repaired);
}

size_t CompleteSequencesEnd(const char* bytes, size_t size)
{
    // Every byte that is no continuation byte starts a step of RepairUtf8's walk, so only the
    // last such byte can begin a sequence cut by the end.
    size_t pos = size;
    // Steps back over trailing continuation bytes to the byte before them. For 'a', 'b', 0xE2,
    // 0x82 it stops with pos at 3, so the lead is at 2; that sequence lacks its third byte, and
    // the answer is 2.
    while (pos > 0 && size - pos < 4 && (static_cast<unsigned char>(bytes[pos - 1]) & 0xC0) == 0x80)
        --pos;
    // Either no lead byte exists or four continuation bytes follow it, more than a sequence can
    // have, so bytes still to come can complete nothing.
    if (pos == 0 || size - pos >= 4)
        return size;
    const size_t lead = pos - 1;
    return Utf8::Decode(bytes + lead, size - lead).cut ? lead : size;
}

MarkupCounts CountMarkup(const std::string& bytes)
{
    MarkupCounts counts;
    size_t depth = 0;
    size_t pos = bytes.find('<');
    while (pos != std::string::npos && pos + 1 < bytes.size()) {
        const unsigned char next = static_cast<unsigned char>(bytes[pos + 1]);
        // Counts end tags as well: an element with one attribute that holds one empty element
        // makes 4 nodes, two for its start tag and attribute, one for the child and one for its
        // end tag, at a depth of 1.
        ++counts.nodes;
        if (bytes.compare(pos, 4, "<!--") == 0) {
            pos = SkipPast(bytes, pos, "-->");
        } else if (bytes.compare(pos, 9, "<![CDATA[") == 0) {
            pos = SkipPast(bytes, pos, "]]>");
        } else if (next == '/') {
            // A stray end tag must not take the depth below zero, where size_t would wrap round to
            // a huge value.
            depth = depth > 0 ? depth - 1 : 0;
            pos = SkipPast(bytes, pos, ">");
        } else if (StartsElement(next)) {
            bool empty = false;
            size_t attributes = 0;
            pos = SkipStartTag(bytes, pos, empty, attributes);
            CountAttributes(attributes, counts);
            if (!empty)
                counts.depth = std::max(counts.depth, ++depth);
            if (LimitExceeded(counts))
                break;  // the rest cannot make the document acceptable again
        } else {
            counts.doctype = counts.doctype || bytes.compare(pos, 9, "<!DOCTYPE") == 0;
            pos = SkipPast(bytes, pos, ">");  // declaration, DOCTYPE or other markup
        }
        pos = bytes.find('<', pos);
    }
    return counts;
}

const std::string* LimitExceeded(const MarkupCounts& counts)
{
    static const std::string tooDeep = "Elements nest deeper than the reader allows (" +
                                       std::to_string(MAX_ELEMENT_DEPTH) + " levels)";
    static const std::string tooManyAttributes =
        "An element has more than " + std::to_string(MAX_ATTRIBUTES) + " attributes";
    static const std::string tooManyCrowded =
        "Elements of more than " + std::to_string(CROWDED_ELEMENT) + " attributes hold more than " +
        std::to_string(MAX_CROWDED_ATTRIBUTES) + " attributes in all";
    static const std::string tooManyNodes =
        "The document has more than " + std::to_string(MAX_WHOLE_DOCUMENT_NODES) +
        " tags and attributes, more than the reader holds as a whole document";
    // A count equal to its limit still passes. When several limits are exceeded, the first test in
    // this order gives the reason.
    if (counts.depth > MAX_ELEMENT_DEPTH)
        return &tooDeep;
    if (counts.mostAttributes > MAX_ATTRIBUTES)
        return &tooManyAttributes;
    if (counts.crowdedAttributes > MAX_CROWDED_ATTRIBUTES)
        return &tooManyCrowded;
    if (counts.nodes > MAX_WHOLE_DOCUMENT_NODES)
        return &tooManyNodes;
    return nullptr;
}

}  // namespace XmlInputGuard
