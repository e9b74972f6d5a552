#include "trackio/GpxStreamParser.h"

#include <algorithm>
#include <cstring>
#include <string>

// What the stream parser reads around the root element: before it a byte order mark, the XML
// declaration, comments and a document type declaration; after it white space, text and
// comments.

namespace {

const char UTF8_MARK[] = "\xEF\xBB\xBF";

}  // namespace

bool GpxStreamParser::ParseProlog(size_t& pos)
{
    if (Have(0, 1) && m_source.HasUtf16Mark()) {
        Refuse(
            "The file is UTF-16 text; GPX files are read in UTF-8 or in the 8-bit or "
            "multi-byte encoding their declaration names");
        return false;
    }
    if (StartsWith(0, UTF8_MARK))
        pos = std::strlen(UTF8_MARK);
    for (;;) {
        SkipSpace(pos);
        m_begun = m_begun || (pos < m_buffer.size() && m_buffer[pos] == '<');
        if (StartsWith(pos, "<?xml")) {
            if (!ParseDeclaration(pos))
                return false;
        } else if (StartsWith(pos, "<!--")) {
            size_t close = 0;
            if (!Find(pos + 4, "-->", close))
                return false;
            pos = close + 3;
        } else if (StartsWith(pos, "<!DOCTYPE")) {
            if (!SkipDoctype(pos))
                return false;
        } else {
            return StartsWith(pos, "<gpx");
        }
    }
}

// The parser passes over a document type declaration up to its first '>' and reads nothing of
// it. One with an internal subset, whose '>' may come before its end, takes the whole-document
// way, which names it.
bool GpxStreamParser::SkipDoctype(size_t& pos)
{
    size_t close = 0;
    if (!Find(pos, ">", close) || m_buffer.find('[', pos) < close)
        return false;
    pos = close + 1;
    return true;
}

// The declaration is read as the whole-document parse reads it; the bytes are UTF-8 by now,
// whatever encoding it names.
bool GpxStreamParser::ParseDeclaration(size_t& pos)
{
    size_t close = 0;
    if (m_declared || !Find(pos, ">", close))
        return false;
    m_declared = true;
    const std::string text = m_buffer.substr(pos, close + 1 - pos);
    if (std::count(text.begin(), text.end(), '"') % 2 != 0 ||
        std::count(text.begin(), text.end(), '\'') % 2 != 0)
        return false;  // a quote left open: the declaration may go on past this '>'
    TiXmlDeclaration declaration;
    const char* end = declaration.Parse(text.c_str(), nullptr, m_encoding);
    if (end != text.c_str() + text.size())
        return false;
    pos = close + 1;
    return true;
}

// After the root only white space, text and comments are accepted.
bool GpxStreamParser::ParseEpilog(size_t pos)
{
    while (ReadMore()) {
    }
    if (m_cancelled)
        return false;
    for (;;) {
        const size_t open = m_buffer.find('<', pos);
        if (open == std::string::npos)
            break;
        if (m_buffer.compare(open, 4, "<!--") != 0)
            return false;
        const size_t close = m_buffer.find("-->", open + 4);
        if (close == std::string::npos)
            return false;
        pos = close + 3;
    }
    return true;
}
