/*
 * Walks a large XML text held in memory child by child, so that a tree is built only for the
 * elements a caller takes. Start reads the prolog and the root's start tag; then Next finds the
 * next child of the innermost open element, and the caller answers with Enter to go down into it,
 * Take to parse it or Skip to pass over it. m_pos is the place reached and m_open the stack of
 * open element names. Next gives false at the end of the current element, whose parent then
 * becomes current, and also after a failure, which ends the walk.
 */
#include "external/tinyxmlhelper/XmlElementWalker.h"

#include <algorithm>
#include <string_view>

#include "external/tinyxmlhelper/XmlScanner.h"

namespace {

const char UTF8_MARK[] = "\xEF\xBB\xBF";

bool StartsWith(const std::string& bytes, size_t at, const char* text)
{
    // The position may equal the size, where nothing matches, but compare throws beyond it. A rest
    // shorter than the text does not match either.
    return bytes.compare(at, std::char_traits<char>::length(text), text) == 0;
}

}  // namespace

XmlElementWalker::XmlElementWalker(const std::string& bytes) : m_bytes(bytes) {}

bool XmlElementWalker::Fail(const std::string& reason)
{
    // The first reason is kept. With the stack emptied, further calls of Next give false, so
    // nested loops of the caller run out by themselves.
    if (m_failure.empty())
        m_failure = reason;
    m_open.clear();
    return false;
}

// Leaves m_pos at the '<' of what should be the root element. False when the prolog is cut short,
// holds something unexpected or is followed by no markup.
bool XmlElementWalker::ReadProlog()
{
    if (StartsWith(m_bytes, 0, UTF8_MARK))
        m_pos = sizeof UTF8_MARK - 1;
    for (;;) {
        while (m_pos < m_bytes.size() &&
               XmlScanner::IsSpace(static_cast<unsigned char>(m_bytes[m_pos])))
            ++m_pos;
        size_t close = std::string::npos;
        if (StartsWith(m_bytes, m_pos, "<?xml")) {
            close = m_bytes.find('>', m_pos);
            TiXmlDeclaration declaration;
            const char* begin = m_bytes.c_str() + m_pos;
            // TinyXML must end the declaration at the same '>' as the search did; otherwise the
            // two disagree about where the document goes on.
            if (close == std::string::npos ||
                declaration.Parse(begin, nullptr, m_encoding) != m_bytes.c_str() + close + 1)
                return false;
        } else if (StartsWith(m_bytes, m_pos, "<!--")) {
            // The search starts behind the opening "<!--", so its dashes cannot count as the end.
            // In "<!--a-->" at 0 it finds 5, close becomes 7, the '>', and m_pos 8.
            close = m_bytes.find("-->", m_pos + 4);
            // npos is passed on unchanged: adding 2 would wrap it to 1 and get past the check
            // below.
            close = close == std::string::npos ? close : close + 2;
        } else if (StartsWith(m_bytes, m_pos, "<!DOCTYPE")) {
            // One with an internal subset may end past its first '>'.
            close = m_bytes.find('>', m_pos);
            if (m_bytes.find('[', m_pos) < close)
                return false;
        } else {
            return StartsWith(m_bytes, m_pos, "<");
        }
        if (close == std::string::npos)
            return false;
        m_pos = close + 1;
    }
}

bool XmlElementWalker::Start(TiXmlElement& root)
{
    const char* begin = m_bytes.c_str();
    const char* end = begin + m_bytes.size();
    std::string_view name;
    size_t attributes = 0;
    const char* after = nullptr;
    if (!ReadProlog() || XmlScanner::StartTag(begin + m_pos, end, name, m_childEmpty, attributes,
                                              after) != XmlScanner::COMPLETE)
        return Fail("The document does not begin with a plain root element");
    // The start tag alone, closed, is an element without children.
    std::string tag(begin + m_pos, after);
    // The slash goes before the final '>': "<a b="1">" becomes "<a b="1"/>". Left open, the tag
    // would make TinyXML look for children and an end tag that the copy does not hold.
    if (!m_childEmpty)
        tag.insert(tag.size() - 1, "/");
    if (root.Parse(tag.c_str(), nullptr, m_encoding) != tag.c_str() + tag.size())
        return Fail("The root element's start tag does not parse");
    m_pos = static_cast<size_t>(after - begin);
    // An empty root opens nothing, so the first Next gives false without a failure.
    if (!m_childEmpty)
        m_open.emplace_back(name);
    return true;
}

bool XmlElementWalker::Next(std::string& name)
{
    const char* begin = m_bytes.c_str();
    const char* end = begin + m_bytes.size();
    while (!m_open.empty()) {
        // Text between the children is passed over unread.
        const size_t open = m_bytes.find('<', m_pos);
        if (open == std::string::npos || open + 1 >= m_bytes.size())
            return Fail("The document ends inside its element \"" + m_open.back() + "\"");
        if (m_bytes[open + 1] == '/')
            return FindEndOfCurrent(open);
        const char* after = nullptr;
        // Comments and CDATA sections are skipped whole, since a '<' inside them starts no
        // element. Other markup here, such as a processing instruction, ends the walk.
        if (!XmlScanner::IsNameStart(static_cast<unsigned char>(m_bytes[open + 1]))) {
            if (XmlScanner::CommentOrCdata(begin + open, end, after) != XmlScanner::COMPLETE)
                return Fail("Markup at byte " + std::to_string(open) + " is not read in pieces");
            m_pos = static_cast<size_t>(after - begin);
            continue;
        }
        std::string_view found;
        const XmlScanner::Result tag =
            XmlScanner::StartTag(begin + open, end, found, m_childEmpty, m_childAttributes, after);
        // Counts one past the limit are made up only to fetch the guard's reason, so LimitExceeded
        // must refuse them: its result is used without a null check.
        if (tag == XmlScanner::TOO_MANY_ATTRIBUTES)
            return Fail(*XmlInputGuard::LimitExceeded(
                XmlInputGuard::MarkupCounts{0, XmlInputGuard::MAX_ATTRIBUTES + 1}));
        if (tag != XmlScanner::COMPLETE)
            return Fail("The start tag at byte " + std::to_string(open) + " is not plain");
        // m_pos stays before the child; Enter, Take or Skip moves it on. Calling Next again
        // without one of them finds the same child.
        m_child = open;
        m_childTagEnd = static_cast<size_t>(after - begin);
        m_childName.assign(found.data(), found.size());
        name = m_childName;
        return true;
    }
    return false;
}

// The end tag at open must close the current element.
bool XmlElementWalker::FindEndOfCurrent(size_t open)
{
    // The match is exact, so an end tag with white space in it, "</a >", is refused as well.
    const std::string tag = "</" + m_open.back() + ">";
    if (!StartsWith(m_bytes, open, tag.c_str()))
        return Fail("The element \"" + m_open.back() + "\" is not closed by its end tag");
    m_pos = open + tag.size();
    m_open.pop_back();
    // False is the regular answer here: Next hands it on to say that the element has no more
    // children.
    return false;
}

bool XmlElementWalker::Enter()
{
    // Moved before the checks, so that after an empty child, which gives false without a failure,
    // the walk goes on behind its tag.
    m_pos = m_childTagEnd;
    // Only elements with more attributes than CROWDED_ELEMENT count, but then with all of them,
    // and the sum runs over the whole walk.
    if (m_childAttributes > XmlInputGuard::CROWDED_ELEMENT)
        m_counts.crowdedAttributes += m_childAttributes;
    if (const std::string* beyond = XmlInputGuard::LimitExceeded(m_counts))
        return Fail(*beyond);
    if (m_childEmpty)
        return false;
    if (m_open.size() >= XmlInputGuard::MAX_ELEMENT_DEPTH)
        return Fail(*XmlInputGuard::LimitExceeded(
            XmlInputGuard::MarkupCounts{XmlInputGuard::MAX_ELEMENT_DEPTH + 1}));
    m_open.push_back(m_childName);
    return true;
}

// The extent of the child Next found, up to after its end, counting what it holds.
bool XmlElementWalker::ScanChild(size_t maxNodes, size_t& nodes, size_t& after)
{
    const char* begin = m_bytes.c_str();
    XmlInputGuard::MarkupCounts counts;
    const char* end = nullptr;
    // The child may nest only as deep as the open elements leave room for: with a limit of 100 and
    // 3 open, 97 levels remain. m_pos is not moved here; Take and Skip do that once they succeed.
    const XmlScanner::Result result = XmlScanner::Element(
        begin + m_child, begin + m_bytes.size(), XmlInputGuard::MAX_ELEMENT_DEPTH - m_open.size(),
        maxNodes, counts, end);
    if (result == XmlScanner::TOO_MANY_NODES) {
        return Fail("An element \"" + m_childName + "\" holds more than " +
                    std::to_string(maxNodes) + " tags and attributes");
    }
    if (result != XmlScanner::COMPLETE)
        return Fail("The element \"" + m_childName + "\" at byte " + std::to_string(m_child) +
                    " is not plain");
    // The crowded attributes add up over the walk, whereas the node count is handed back for this
    // child alone.
    m_counts.crowdedAttributes += counts.crowdedAttributes;
    if (const std::string* beyond = XmlInputGuard::LimitExceeded(m_counts))
        return Fail(*beyond);
    nodes = counts.nodes;
    after = static_cast<size_t>(end - begin);
    return true;
}

bool XmlElementWalker::Take(TiXmlElement& element, size_t maxNodes, size_t& nodes)
{
    size_t after = 0;
    // Scanned first, so that the limits are applied before TinyXML builds any node of the child.
    if (!ScanChild(maxNodes, nodes, after))
        return false;
    const char* start = m_bytes.c_str() + m_child;
    // The parse must stop exactly where the scan did. A different end means that the two read the
    // markup differently, and the walk could not go on from a known place.
    if (element.Parse(start, nullptr, m_encoding) != m_bytes.c_str() + after)
        return Fail("The element \"" + m_childName + "\" at byte " + std::to_string(m_child) +
                    " does not parse");
    m_pos = after;
    return true;
}

bool XmlElementWalker::Skip()
{
    size_t nodes = 0;
    size_t after = 0;
    // No bound on the nodes, because a skipped child builds no tree; the limits on nesting and
    // crowded attributes still hold.
    if (!ScanChild(SIZE_MAX, nodes, after))
        return false;
    m_pos = after;
    return true;
}
