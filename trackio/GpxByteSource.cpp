#include "trackio/GpxByteSource.h"

#include <algorithm>
#include <cstring>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/Utf8.h"
#include "external/tinyxmlhelper/XmlEncoding.h"
#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "trackio/Utf16Text.h"

GpxByteSource::~GpxByteSource()
{
    if (m_file)
        std::fclose(m_file);
}

bool GpxByteSource::Open(const std::wstring& path, long long maxBytes)
{
    InputFile file(LocalPath::FromWide(path));
    m_size = std::min(file.GetSize(), maxBytes);
    m_file = file.ReleaseStream();
    return m_file != nullptr;
}

bool GpxByteSource::ReadMore(std::string& buffer)
{
    if (!m_file || m_error || m_nul)
        return false;
    const size_t start = buffer.size();
    buffer += m_carry;
    m_carry.clear();
    const size_t kept = buffer.size();
    // Room for the rest of what is read but at most a block: a small file does not cost the
    // clearing of a whole block.
    const long long left = std::max(m_size - m_bytesRead, 0LL);
    const size_t wanted = static_cast<size_t>(std::min<long long>(BLOCK_SIZE, left));
    buffer.resize(kept + wanted);
    const size_t got = wanted > 0 ? std::fread(&buffer[kept], 1, wanted, m_file) : 0;
    const bool first = m_bytesRead == 0;
    if (first) {
        m_utf16 = Utf16OrderOfMark(buffer.data() + kept, got) != Utf16Order::NONE;
        m_decoded = !m_utf16 && XmlEncoding::IsDecoded(buffer.data() + kept, got);
    }
    m_bytesRead += static_cast<long long>(got);
    buffer.resize(kept + got);
    if (got == 0) {
        m_error = std::ferror(m_file) != 0;
        if (m_error || kept == start)
            return false;
    } else if (m_decoded) {
        std::string decoded;
        XmlEncoding::AppendAsUtf8(buffer.data() + kept, got, decoded);
        if (first)
            XmlEncoding::DeclareUtf8(decoded);
        buffer.replace(kept, got, decoded);
    } else {
        // Keep a sequence that the next block may complete.
        const size_t complete = start + XmlInputGuard::CompleteSequencesEnd(buffer.data() + start,
                                                                            buffer.size() - start);
        m_carry.assign(buffer, complete, std::string::npos);
        buffer.resize(complete);
    }
    const char* block = buffer.data() + start;
    const size_t size = buffer.size() - start;
    if (!Utf8::IsWellFormed(block, size)) {
        std::string repaired(block, size);
        XmlInputGuard::RepairUtf8(repaired);
        buffer.replace(start, size, repaired);
    }
    // The whole-document load would stop at a NUL byte: the text ends there (a file whose last
    // blocks were never written holds nothing but NUL bytes after its end).
    if (const void* nul = std::memchr(buffer.data() + start, 0, buffer.size() - start)) {
        m_nul = true;
        buffer.resize(static_cast<size_t>(static_cast<const char*>(nul) - buffer.data()));
        m_carry.clear();
    }
    return buffer.size() > start;
}
