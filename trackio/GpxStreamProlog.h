#pragma once

#include <cstddef>
#include <string>

class GpxByteSource;
class GpxScanBuffer;

// What the stream parser reads around the root element: before it a byte order mark, the XML
// declaration, comments and a document type declaration; after it white space, text and
// comments. Anything else there is left to the whole-document load.
class GpxStreamProlog
{
public:
    GpxStreamProlog(GpxScanBuffer& scan, const GpxByteSource& source);

    // Reads from the start of the file up to the root's start tag, leaving pos there. False where
    // no "<gpx" comes next as the stream parser reads it; then refusal says why for a file it
    // refuses (UTF-16 text).
    bool ReadProlog(size_t& pos, std::string& refusal);
    // Markup began: the file is not all white space.
    bool HasMarkup() const { return m_begun; }
    // Reads the file to its end; whether only white space, text and comments follow pos.
    bool ReadEpilog(size_t pos);

private:
    bool ReadDeclaration(size_t& pos);
    bool SkipDoctype(size_t& pos);

    GpxScanBuffer& m_scan;
    const GpxByteSource& m_source;
    bool m_declared = false;
    bool m_begun = false;
};
