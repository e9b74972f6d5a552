/*
 * Measures how far a tag, a comment or a whole element reaches in a buffer that may be cut at any
 * byte. The scanning steps look for the end of the buffer before they read a byte, so that a cut
 * gives INCOMPLETE and not a wrong verdict. Element first tries one pass with a small fixed stack
 * of open names, and otherwise starts again from the first byte with the general scan and its
 * growing stack. Both read start tags through ReadStartTag and must agree on ends and node counts,
 * so a change to one way needs its match in the other. Names are views into the buffer, which must
 * stay in place while they are used.
 */
#include "external/tinyxmlhelper/XmlScanner.h"

#include <cstring>
#include <vector>

namespace XmlScanner {

namespace {

// IsSpace, IsNameStart and IsNameChar as a table: one load a byte.
enum CharClass : unsigned char
{
    // Single bits, since a byte may belong to several classes: a letter has 2 and 4, a digit only
    // 4, a blank only 1.
    SPACE = 1,
    NAME_START = 2,
    NAME_CHAR = 4
};

struct CharClasses
{
    unsigned char of[256] = {};

    constexpr CharClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<unsigned char>(c);
            of[c] = static_cast<unsigned char>((IsSpace(byte) ? SPACE : 0) |
                                               (IsNameStart(byte) ? NAME_START : 0) |
                                               (IsNameChar(byte) ? NAME_CHAR : 0));
        }
    }
};

constexpr CharClasses CLASSES;

inline bool Is(char c, CharClass charClass)
{
    // The cast keeps bytes from 0x80 on from becoming negative indexes where char is signed.
    return (CLASSES.of[static_cast<unsigned char>(c)] & charClass) != 0;
}

inline const char* Skip(const char* p, const char* end, CharClass charClass)
{
    while (p < end && Is(*p, charClass))
        ++p;
    return p;
}

const char* SkipSpace(const char* p, const char* end)
{
    return Skip(p, end, SPACE);
}

const char* SkipName(const char* p, const char* end)
{
    return Skip(p, end, NAME_CHAR);
}

bool StartsWith(const char* p, const char* end, const char* text, size_t length)
{
    // Also false when the buffer is too short to tell; the caller has to separate that case from a
    // real mismatch.
    return static_cast<size_t>(end - p) >= length && std::memcmp(p, text, length) == 0;
}

// name="value" or name='value' at p; the position after it.
__attribute__((always_inline)) inline Result Attribute(const char* p, const char* end,
                                                       const char*& after)
{
    if (p == end)
        return INCOMPLETE;
    if (!IsNameStart(static_cast<unsigned char>(*p)))
        return UNSUPPORTED;
    // A name that reaches the end of the buffer may go on in the next bytes, so the test below
    // calls it incomplete. White space is allowed on both sides of the '='.
    p = SkipSpace(SkipName(p, end), end);
    if (p == end)
        return INCOMPLETE;
    if (*p != '=')
        return UNSUPPORTED;
    p = SkipSpace(p + 1, end);
    if (p == end)
        return INCOMPLETE;
    if (*p != '"' && *p != '\'')
        return UNSUPPORTED;
    // Only the same kind of quote closes the value. Its content is not looked at, so a '<' or '>'
    // in it does no harm to the boundaries.
    const void* close = std::memchr(p + 1, *p, static_cast<size_t>(end - p - 1));
    if (!close)
        return INCOMPLETE;
    after = static_cast<const char*>(close) + 1;
    return COMPLETE;
}

// StartTag, but TOO_MANY_ATTRIBUTES past mostAttributes. Inline: Element's fast way runs it for
// every tag.
__attribute__((always_inline)) inline Result ReadStartTag(const char* begin, const char* end,
                                                          size_t mostAttributes,
                                                          std::string_view& name, bool& empty,
                                                          size_t& attributes, const char*& after)
{
    // Expects begin to point at a '<' inside the buffer. The name is set as soon as it is read,
    // but empty and after are set only when the tag is complete.
    attributes = 0;
    const char* p = begin + 1;
    if (p == end)
        return INCOMPLETE;
    if (!IsNameStart(static_cast<unsigned char>(*p)))
        return UNSUPPORTED;
    p = SkipName(p, end);
    name = std::string_view(begin + 1, static_cast<size_t>(p - begin - 1));
    for (;;) {
        p = SkipSpace(p, end);
        if (p == end)
            return INCOMPLETE;
        if (*p == '>' || *p == '/') {
            // A '/' as the last byte may still become "/>", so the end is tested first; that also
            // keeps p[1] inside the buffer.
            if (*p == '/' && p + 1 == end)
                return INCOMPLETE;
            if (*p == '/' && p[1] != '>')
                return UNSUPPORTED;
            empty = *p == '/';
            after = p + (empty ? 2 : 1);
            return COMPLETE;
        }
        // p is passed by value and also as the place for the result. Attribute writes the result
        // only on success, just before it returns, so the two do not disturb each other.
        const Result attribute = Attribute(p, end, p);
        if (attribute != COMPLETE)
            return attribute;
        if (++attributes > mostAttributes)
            return TOO_MANY_ATTRIBUTES;
    }
}

}  // namespace

Result StartTag(const char* begin, const char* end, std::string_view& name, bool& empty,
                size_t& attributes, const char*& after)
{
    return ReadStartTag(begin, end, XmlInputGuard::MAX_ATTRIBUTES, name, empty, attributes, after);
}

Result CommentOrCdata(const char* begin, const char* end, const char*& after)
{
    const char* terminator = nullptr;
    size_t opening = 0;
    if (StartsWith(begin, end, "<!--", 4)) {
        terminator = "-->";
        opening = 4;
    } else if (StartsWith(begin, end, "<![CDATA[", 9)) {
        terminator = "]]>";
        opening = 9;
    } else {
        // Nine bytes are the length of the CDATA opening, the longer of the two. With fewer, the
        // markup may still turn into one of them, so more bytes are asked for before it is
        // refused.
        return static_cast<size_t>(end - begin) < 9 ? INCOMPLETE : UNSUPPORTED;
    }
    // The search begins after the opening, so the dashes that open a comment cannot also serve to
    // close it.
    const std::string_view rest(begin + opening, static_cast<size_t>(end - begin) - opening);
    const size_t found = rest.find(terminator);
    if (found == std::string_view::npos)
        return INCOMPLETE;
    // Both terminators are three bytes long.
    after = rest.data() + found + 3;
    return COMPLETE;
}

namespace {

void CountTag(size_t attributes, XmlInputGuard::MarkupCounts& counts)
{
    // The depth and the most attributes of one element are not kept here; those fields stay 0 in
    // what Element returns.
    counts.nodes += 1 + attributes;
    if (attributes > XmlInputGuard::CROWDED_ELEMENT)
        counts.crowdedAttributes += attributes;
}

}  // namespace

Result ElementByGeneralScan(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
                            XmlInputGuard::MarkupCounts& counts, const char*& after)
{
    // Reused, since a document may have many elements off the fast way.
    thread_local std::vector<std::string_view> open;
    // Drops the names left by an earlier call on this thread that returned early; they may point
    // into a buffer that is gone.
    open.clear();
    counts = XmlInputGuard::MarkupCounts();
    std::string_view name;
    bool empty = false;
    size_t attributes = 0;
    const char* p = nullptr;
    Result result = StartTag(begin, end, name, empty, attributes, p);
    if (result != COMPLETE)
        return result;
    CountTag(attributes, counts);
    if (!empty)
        open.push_back(name);
    while (!open.empty()) {
        // Tested before the search for more markup, so that an element already too large is
        // refused at once and does not ask for further bytes.
        if (counts.nodes > maxNodes)
            return TOO_MANY_NODES;
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || p + 1 == end)
            return INCOMPLETE;
        if (p[1] == '/') {
            const std::string_view& top = open.back();
            // An end tag takes the name and three bytes more, "</" and '>'. For a name of 3 bytes
            // that is 6, and with fewer left the tag may just be cut off.
            if (static_cast<size_t>(end - p) < top.size() + 3)
                return INCOMPLETE;
            // The '>' must follow the name directly. This refuses an end tag with a longer name
            // that begins alike, and also one with white space before its '>'.
            if (std::memcmp(p + 2, top.data(), top.size()) != 0 || p[2 + top.size()] != '>')
                return UNSUPPORTED;
            p += top.size() + 3;
            ++counts.nodes;
            open.pop_back();
            continue;
        }
        if (IsNameStart(static_cast<unsigned char>(p[1]))) {
            result = StartTag(p, end, name, empty, attributes, p);
            if (result != COMPLETE)
                return result;
            CountTag(attributes, counts);
            if (!empty)
                open.push_back(name);
            // The stack includes the outer element, so with maxDepth 2 it may hold a child with a
            // child of its own, but that grandchild must be an empty-element tag.
            if (open.size() > maxDepth)
                return UNSUPPORTED;
        } else {
            result = CommentOrCdata(p, end, p);
            if (result != COMPLETE)
                return result;
            ++counts.nodes;
        }
    }
    // The last tag read may have passed the limit after the test in the loop, or the loop may not
    // have run at all for an empty element.
    if (counts.nodes > maxNodes)
        return TOO_MANY_NODES;
    after = p;
    return COMPLETE;
}

namespace {

inline bool SameBytes(const char* a, const char* b, size_t size)
{
    // The caller has made sure that both sides have size bytes.
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Deep enough for the extensions of a track point.
constexpr size_t FAST_MAX_OPEN = 16;

// Element's fast way: the same end and node count as the general scan, or false when the
// element holds anything but start tags of few attributes, matching end tags and text, nests
// deeper than FAST_MAX_OPEN or than maxDepth, exceeds maxNodes or is cut off. The general scan
// takes those. No crowded element passes, so the crowded attributes stay 0.
bool FastElement(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
                 size_t& nodes, const char*& after)
{
    std::string_view open[FAST_MAX_OPEN];
    size_t depth = 0;
    // A point with two attributes, holding one child with text, counts 3 for its start tag, 1 for
    // the child's and 1 for each of the two end tags: 6 in all.
    nodes = 0;
    const char* p = begin;
    for (;;) {
        std::string_view name;
        bool empty = false;
        size_t attributes = 0;
        // Crowded elements are counted by the general scan.
        if (ReadStartTag(p, end, XmlInputGuard::CROWDED_ELEMENT, name, empty, attributes, p) !=
            COMPLETE)
            return false;
        nodes += 1 + attributes;
        // Taken before the push below, so that it tells whether this tag lies inside another and
        // the outer element escapes the depth test.
        const bool nested = depth > 0;
        if (!empty) {
            if (depth == FAST_MAX_OPEN)
                return false;
            open[depth++] = name;
        }
        // As in the general scan, the element itself may open past maxDepth, not what it holds.
        if (nested && depth > maxDepth)
            return false;
        // Text and end tags up to the next start tag or the element's end.
        for (;;) {
            if (nodes > maxNodes)
                return false;
            // Reached by the last end tag, or at once when the outer element is an empty-element
            // tag. Only here is after written, so a failed try leaves it as it was.
            if (depth == 0) {
                after = p;
                return true;
            }
            p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            // Two bytes are needed to tell an end tag from a start tag; the null test comes first
            // because p is used in the second.
            if (!p || end - p < 2)
                return false;
            if (p[1] != '/') {
                if (!Is(p[1], NAME_START))
                    return false;
                // p stays at the '<', where the outer loop reads the start tag.
                break;
            }
            const std::string_view top = open[depth - 1];
            if (static_cast<size_t>(end - p) < top.size() + 3 ||
                !SameBytes(p + 2, top.data(), top.size()) || p[2 + top.size()] != '>')
                return false;
            p += top.size() + 3;
            ++nodes;
            --depth;
        }
    }
}

}  // namespace

Result Element(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
               XmlInputGuard::MarkupCounts& counts, const char*& after)
{
    size_t nodes = 0;
    // The nodes of a failed try are dropped; the general scan counts again from begin.
    if (FastElement(begin, end, maxDepth, maxNodes, nodes, after)) {
        counts = XmlInputGuard::MarkupCounts();
        counts.nodes = nodes;
        return COMPLETE;
    }
    return ElementByGeneralScan(begin, end, maxDepth, maxNodes, counts, after);
}

}  // namespace XmlScanner
