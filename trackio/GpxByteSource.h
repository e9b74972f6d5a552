#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "external/tinyxmlhelper/XmlDecoder.h"

// The bytes of a GPX file in blocks, prepared as the whole-document load prepares them
// (TinyXmlHelper::LoadFromFile): a document declared in an encoding other than UTF-8 is decoded
// to UTF-8 (XmlDecoder), or refused when it cannot be; in UTF-8 every byte that is not part of
// a well-formed sequence becomes U+FFFD, a sequence cut by a block's end being completed from
// the next block first.
class GpxByteSource
{
public:
    static const size_t BLOCK_SIZE = 1 << 20;

    GpxByteSource() = default;
    ~GpxByteSource();
    GpxByteSource(const GpxByteSource&) = delete;
    GpxByteSource& operator=(const GpxByteSource&) = delete;

    // False when the path is no readable regular file. Reads no more than the smaller of
    // maxBytes and the size the file has now, however it grows.
    bool Open(const std::wstring& path, long long maxBytes);
    // Appends the next prepared block to buffer; false (nothing appended) at the end of the
    // file, on a read error, or when the encoding refuses the document.
    bool ReadMore(std::string& buffer);

    // The bytes it will read at most.
    long long GetSize() const { return m_size; }
    long long GetBytesRead() const { return m_bytesRead; }
    bool HasError() const { return m_error; }
    // A NUL byte was met: the whole-document load would stop there, and so do the blocks, at
    // the byte before it.
    bool HasNul() const { return m_nul; }
    // The file begins with a UTF-16 byte order mark (which the preparation replaces).
    bool HasUtf16Mark() const { return m_utf16; }
    // Why the document's encoding cannot be read; empty while it can.
    const std::string& GetRefusal() const { return m_refusal; }

private:
    bool Decode(std::string& buffer, size_t from);

    std::FILE* m_file = nullptr;
    std::string m_carry;
    long long m_size = 0;
    long long m_bytesRead = 0;
    bool m_error = false;
    bool m_nul = false;
    bool m_utf16 = false;
    std::unique_ptr<XmlDecoder> m_decoder;  // from the first block on
    std::string m_refusal;
};
