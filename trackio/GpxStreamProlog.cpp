#include "trackio/GpxStreamProlog.h"

#include <algorithm>
#include <cstring>

#include <tinyxml.h>

#include "trackio/GpxByteSource.h"
#include "trackio/GpxScanBuffer.h"

namespace {

const char UTF8_MARK[] = "\xEF\xBB\xBF";

}  // namespace

GpxStreamProlog::GpxStreamProlog(GpxScanBuffer& scan, const GpxByteSource& source)
    : m_scan(scan), m_source(source)
{}

bool GpxStreamProlog::ReadProlog(size_t& pos, std::string& refusal)
{
    if (m_scan.Have(0, 1) && m_source.HasUtf16Mark()) {
        refusal =
            "The file is UTF-16 text; GPX files are read in UTF-8 or in the 8-bit or "
            "multi-byte encoding their declaration names";
        return false;
    }
    const std::string& bytes = m_scan.Bytes();
    if (m_scan.StartsWith(0, UTF8_MARK))
        pos = std::strlen(UTF8_MARK);
    for (;;) {
        m_scan.SkipSpace(pos);
        m_begun = m_begun || (pos < bytes.size() && bytes[pos] == '<');
        if (m_scan.StartsWith(pos, "<?xml")) {
            if (!ReadDeclaration(pos))
                return false;
        } else if (m_scan.StartsWith(pos, "<!--")) {
            size_t close = 0;
            if (!m_scan.Find(pos + 4, "-->", close))
                return false;
            pos = close + 3;
        } else if (m_scan.StartsWith(pos, "<!DOCTYPE")) {
            if (!SkipDoctype(pos))
                return false;
        } else {
            return m_scan.StartsWith(pos, "<gpx");
        }
    }
}

// The parser passes over a document type declaration up to its first '>' and reads nothing of
// it. One with an internal subset, whose '>' may come before its end, takes the whole-document
// way, which names it.
bool GpxStreamProlog::SkipDoctype(size_t& pos)
{
    size_t close = 0;
    if (!m_scan.Find(pos, ">", close) || m_scan.Bytes().find('[', pos) < close)
        return false;
    pos = close + 1;
    return true;
}

// The declaration is read as the whole-document parse reads it; the bytes are UTF-8 by now,
// whatever encoding it names.
bool GpxStreamProlog::ReadDeclaration(size_t& pos)
{
    size_t close = 0;
    if (m_declared || !m_scan.Find(pos, ">", close))
        return false;
    m_declared = true;
    const std::string text = m_scan.Bytes().substr(pos, close + 1 - pos);
    if (std::count(text.begin(), text.end(), '"') % 2 != 0 ||
        std::count(text.begin(), text.end(), '\'') % 2 != 0)
        return false;  // a quote left open: the declaration may go on past this '>'
    TiXmlDeclaration declaration;
    const char* end = declaration.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (end != text.c_str() + text.size())
        return false;
    pos = close + 1;
    return true;
}

bool GpxStreamProlog::ReadEpilog(size_t pos)
{
    while (m_scan.ReadMore()) {
    }
    if (m_scan.IsCancelled())
        return false;
    const std::string& bytes = m_scan.Bytes();
    for (;;) {
        const size_t open = bytes.find('<', pos);
        if (open == std::string::npos)
            break;
        if (bytes.compare(open, 4, "<!--") != 0)
            return false;
        const size_t close = bytes.find("-->", open + 4);
        if (close == std::string::npos)
            return false;
        pos = close + 3;
    }
    return true;
}
