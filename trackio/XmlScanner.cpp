/*
 * Finds where a piece of XML markup ends in a buffer that may stop anywhere, without building a
 * tree. Element drives the work: it keeps a stack of open names, hops from one '<' to the next and
 * hands each to StartTag, CommentOrCdata or its own end tag check. INCOMPLETE means the buffer
 * ended too early to decide, while UNSUPPORTED means the markup is outside the simple forms
 * handled here. The output position is set only on COMPLETE.
 */
#include "trackio/XmlScanner.h"

#include <cstring>
#include <vector>

namespace XmlScanner {

namespace {

const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsSpace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

const char* SkipName(const char* p, const char* end)
{
    while (p < end && IsNameChar(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

bool StartsWith(const char* p, const char* end, const char* text, size_t length)
{
    return static_cast<size_t>(end - p) >= length && std::memcmp(p, text, length) == 0;
}

// name="value" or name='value' at p; the position after it.
Result Attribute(const char* p, const char* end, const char*& after)
{
    if (p == end)
        return INCOMPLETE;
    if (!IsNameStart(static_cast<unsigned char>(*p)))
        return UNSUPPORTED;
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
    // The search is for the same quote that opened the value, so a '>' or the other kind of quote
    // inside it ends nothing.
    const void* close = std::memchr(p + 1, *p, static_cast<size_t>(end - p - 1));
    if (!close)
        return INCOMPLETE;
    after = static_cast<const char*>(close) + 1;
    return COMPLETE;
}

}  // namespace

Result StartTag(const char* begin, const char* end, std::string_view& name, bool& empty,
                size_t& attributes, const char*& after)
{
    attributes = 0;
    const char* p = begin + 1;
    if (p == end)
        return INCOMPLETE;
    if (!IsNameStart(static_cast<unsigned char>(*p)))
        return UNSUPPORTED;
    p = SkipName(p, end);
    // The name is a view into the buffer, which must outlive it.
    name = std::string_view(begin + 1, static_cast<size_t>(p - begin - 1));
    for (;;) {
        p = SkipSpace(p, end);
        if (p == end)
            return INCOMPLETE;
        if (*p == '>' || *p == '/') {
            // A '/' as the last byte may still turn out to be "/>", so it is too early to refuse
            // it.
            if (*p == '/' && p + 1 == end)
                return INCOMPLETE;
            if (*p == '/' && p[1] != '>')
                return UNSUPPORTED;
            empty = *p == '/';
            after = p + (empty ? 2 : 1);
            return COMPLETE;
        }
        // p is passed by value and also as the output; it moves only when the attribute is
        // complete.
        const Result attribute = Attribute(p, end, p);
        if (attribute != COMPLETE)
            return attribute;
        if (++attributes > XmlInputGuard::MAX_ATTRIBUTES)
            return TOO_MANY_ATTRIBUTES;
    }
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
        // Nine bytes are the length of "<![CDATA[", the longer opening. With fewer, the opening
        // may merely be cut, so other markup such as a processing instruction is refused only once
        // nine bytes are there.
        return static_cast<size_t>(end - begin) < 9 ? INCOMPLETE : UNSUPPORTED;
    }
    // Searching behind the opening keeps the dashes of "<!--" from serving as part of the
    // terminator.
    const std::string_view rest(begin + opening, static_cast<size_t>(end - begin) - opening);
    const size_t found = rest.find(terminator);
    if (found == std::string_view::npos)
        return INCOMPLETE;
    // Both terminators are three characters long.
    after = rest.data() + found + 3;
    return COMPLETE;
}

namespace {

void CountTag(size_t attributes, XmlInputGuard::MarkupCounts& counts)
{
    counts.nodes += 1 + attributes;
    // Once a tag is over the threshold all its attributes count, not just the excess.
    if (attributes > XmlInputGuard::CROWDED_ELEMENT)
        counts.crowdedAttributes += attributes;
}

}  // namespace

Result Element(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
               XmlInputGuard::MarkupCounts& counts, const char*& after)
{
    // Reused, since the stream parser calls this once per point.
    thread_local std::vector<std::string_view> open;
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
        // Checked before each further piece of markup, so an oversized element stops the scan
        // early instead of being read to its end.
        if (counts.nodes > maxNodes)
            return TOO_MANY_NODES;
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || p + 1 == end)
            return INCOMPLETE;
        if (p[1] == '/') {
            const std::string_view& top = open.back();
            // An end tag takes the name plus three characters: "</trkpt>" is 5 + 3 = 8 bytes. No
            // space is accepted before the '>'.
            if (static_cast<size_t>(end - p) < top.size() + 3)
                return INCOMPLETE;
            if (std::memcmp(p + 2, top.data(), top.size()) != 0 || p[2 + top.size()] != '>')
                return UNSUPPORTED;
            // top refers into the stack, so its size must be read before the pop.
            p += top.size() + 3;
            // End tags count as well: <a x="1"><b/></a> makes 2 + 1 + 1 = 4 nodes.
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
            if (open.size() > maxDepth)
                return UNSUPPORTED;
        } else {
            result = CommentOrCdata(p, end, p);
            if (result != COMPLETE)
                return result;
            ++counts.nodes;
        }
    }
    // The loop ends without testing what the last tag added, and a self-closing root never enters
    // it.
    if (counts.nodes > maxNodes)
        return TOO_MANY_NODES;
    after = p;
    return COMPLETE;
}

}  // namespace XmlScanner
