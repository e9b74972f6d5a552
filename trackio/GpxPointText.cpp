/*
 * Reads one element in a single forward pass into a table of elements linked by index and a table
 * of attributes, on which the lookups then work. Parse keeps a stack of open elements and gives up
 * at the first thing it does not accept, so lookups make sense only after it returned true. Names,
 * texts and values are views into the caller's text, which must outlive their use; the next Parse
 * makes old indexes invalid.
 */
#include "trackio/GpxPointText.h"

#include <algorithm>
#include <cstring>

#include "external/tinyxmlhelper/XmlScanner.h"

namespace {

// Bytes that TinyXML copies one for one. Others (entities, UTF-8 sequences, control
// characters that count as white space in one place and not in another) are left to it.
bool IsPlain(unsigned char c)
{
    return (c >= 0x20 && c < 0x80 && c != '&') || c == '\t' || c == '\n' || c == '\r';
}

// White space among the plain bytes.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const char* SkipBlank(const char* p, const char* end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

const char* SkipName(const char* p, const char* end)
{
    while (p < end && XmlScanner::IsNameChar(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

}  // namespace

bool GpxPointText::Parse(const char* begin, const char* end)
{
    m_elements.clear();
    m_attributes.clear();
    m_open.clear();
    // Testing all bytes first lets the later steps compare and slice them as they stand; a single
    // '&' anywhere refuses the point.
    if (!std::all_of(begin, end, [](char c) { return IsPlain(static_cast<unsigned char>(c)); }))
        return false;
    const char* p = begin;
    bool empty = false;
    if (!ParseStartTag(p, end, NONE, empty))
        return false;
    // A self-closed root has no end tag to wait for, so the loop below is skipped.
    if (!empty)
        m_open.push_back(0);
    while (!m_open.empty()) {
        const char* open = static_cast<const char*>(std::memchr(p, '<', end - p));
        if (!open || end - open < 2)
            return false;
        const int current = m_open.back();
        // The text before a tag must be added before the tag is parsed: a new child sets anyNode
        // on its parent, and leading text added after that would be ignored.
        AddText(current, p, open);
        p = open;
        if (p[1] == '/') {
            const std::string_view name = m_elements[current].name;
            // An end tag takes the name plus three bytes, 8 for "</trkpt>". The length test keeps
            // the comparisons within the text. A space before the '>' is refused here.
            if (static_cast<size_t>(end - p) < name.size() + 3 ||
                std::memcmp(p + 2, name.data(), name.size()) != 0 || p[2 + name.size()] != '>')
                return false;
            p += name.size() + 3;
            m_open.pop_back();
        } else {
            if (!ParseStartTag(p, end, current, empty))
                return false;
            // A successful ParseStartTag adds exactly one element, so the new one is the last in
            // the table.
            if (!empty)
                m_open.push_back(static_cast<int>(m_elements.size()) - 1);
        }
    }
    return p == end;
}

// The tag whose '<' is at p, as a new child of parent; p ends after its '>'.
bool GpxPointText::ParseStartTag(const char*& p, const char* end, int parent, bool& empty)
{
    if (end - p < 2 || *p != '<' || !XmlScanner::IsNameStart(static_cast<unsigned char>(p[1])))
        return false;
    const char* name = p + 1;
    p = SkipName(name, end);
    // The element is remembered by index because emplace_back may move the table; the reference to
    // the parent is taken only after it.
    const int index = static_cast<int>(m_elements.size());
    m_elements.emplace_back();
    m_elements.back().name = std::string_view(name, static_cast<size_t>(p - name));
    m_elements.back().attributesBegin = static_cast<uint32_t>(m_attributes.size());
    if (parent != NONE) {
        Element& up = m_elements[parent];
        // lastChild lets a child be appended in document order without walking its siblings.
        if (up.lastChild == NONE)
            up.firstChild = index;
        else
            m_elements[up.lastChild].nextSibling = index;
        up.lastChild = index;
        up.anyNode = true;
    }
    for (;;) {
        p = SkipBlank(p, end);
        if (p == end)
            return false;
        if (*p == '>' || *p == '/') {
            empty = *p == '/';
            if (empty && (end - p < 2 || p[1] != '>'))
                return false;
            p += empty ? 2 : 1;
            // Children are parsed only after this tag is closed, so an element's attributes lie
            // side by side and two offsets describe them.
            m_elements[index].attributesEnd = static_cast<uint32_t>(m_attributes.size());
            return true;
        }
        if (!ParseAttribute(p, end, m_elements[index]))
            return false;
    }
}

// name="value" or name='value' at p; p ends after the closing quote.
bool GpxPointText::ParseAttribute(const char*& p, const char* end, Element& element)
{
    if (!XmlScanner::IsNameStart(static_cast<unsigned char>(*p)))
        return false;
    const char* name = p;
    p = SkipName(p, end);
    Attr attribute;
    attribute.name = std::string_view(name, static_cast<size_t>(p - name));
    p = SkipBlank(p, end);
    if (p == end || *p != '=')
        return false;
    p = SkipBlank(p + 1, end);
    if (p == end || (*p != '"' && *p != '\''))
        return false;
    // Only the quote character that opened the value closes it, so name="it's" gives it's.
    const char* close = static_cast<const char*>(std::memchr(p + 1, *p, end - p - 1));
    if (!close)
        return false;
    attribute.value = std::string_view(p + 1, static_cast<size_t>(close - p - 1));
    p = close + 1;
    // From attributesBegin to the table's end lie just the attributes this tag has had so far,
    // which bounds both the count and the search for a repeated name. The 16th is still taken, the
    // 17th refused.
    const auto first = m_attributes.begin() + element.attributesBegin;
    if (m_attributes.end() - first >= static_cast<std::ptrdiff_t>(MAX_ATTRIBUTES) ||
        std::any_of(first, m_attributes.end(),
                    [&](const Attr& other) { return other.name == attribute.name; }))
        return false;  // TinyXML refuses an element with a repeated attribute
    m_attributes.push_back(attribute);
    return true;
}

// A text of only white space makes no node; the first other one is the element's text unless
// a child element came before it.
void GpxPointText::AddText(int element, const char* begin, const char* end)
{
    if (std::all_of(begin, end, IsBlank))
        return;
    Element& target = m_elements[element];
    // In "<a>x<b/>y</a>" the text is x; in "<a><b/>y</a>" there is none, since the child came
    // first.
    if (!target.anyNode) {
        target.hasText = true;
        target.text = std::string_view(begin, static_cast<size_t>(end - begin));
    }
    target.anyNode = true;
}

int GpxPointText::FirstChild(int parent, std::string_view name) const
{
    if (parent == NONE)
        return NONE;
    for (int child = m_elements[parent].firstChild; child != NONE;
         child = m_elements[child].nextSibling) {
        if (m_elements[child].name == name)
            return child;
    }
    return NONE;
}

bool GpxPointText::Text(int element, std::string_view& text) const
{
    if (element == NONE || !m_elements[element].hasText)
        return false;
    text = m_elements[element].text;
    return true;
}

// value is written only on a hit, so a caller can preset what a missing attribute should give.
bool GpxPointText::Attribute(int element, std::string_view name, std::string_view& value) const
{
    if (element == NONE)
        return false;
    const Element& owner = m_elements[element];
    for (uint32_t i = owner.attributesBegin; i < owner.attributesEnd; ++i) {
        if (m_attributes[i].name == name) {
            value = m_attributes[i].value;
            return true;
        }
    }
    return false;
}
