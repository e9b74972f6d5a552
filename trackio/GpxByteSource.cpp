#include "trackio/GpxByteSource.h"

#include <algorithm>
#include <cstring>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/Utf8.h"
#include "external/tinyxmlhelper/XmlDecoder.h"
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
    if (!m_file || m_error || m_nul || !m_refusal.empty())
        return false;
    const size_t start = buffer.size();
    buffer += m_carry;
    m_carry.clear();
    const size_t kept = buffer.size();
    const bool decoding = m_decoder && m_decoder->Decodes();
    // Room for the rest of what is read but at most a block: a small file does not cost the
    // clearing of a whole block. Decoded bytes may grow fourfold: a decoded block stays near one.
    const long long left = std::max(m_size - m_bytesRead, 0LL);
    const size_t block = decoding ? BLOCK_SIZE / 4 : BLOCK_SIZE;
    const size_t wanted = static_cast<size_t>(std::min<long long>(block, left));
    buffer.resize(kept + wanted);
    const size_t got = wanted > 0 ? std::fread(&buffer[kept], 1, wanted, m_file) : 0;
    if (m_bytesRead == 0 && got > 0) {
        m_utf16 = Utf16OrderOfMark(buffer.data() + kept, got) != Utf16Order::NONE;
        if (!m_utf16)
            m_decoder = std::make_unique<XmlDecoder>(buffer.data() + kept, got);
    }
    m_bytesRead += static_cast<long long>(got);
    buffer.resize(kept + got);
    if (got == 0) {
        m_error = std::ferror(m_file) != 0;
        if (m_decoder && !m_decoder->Finish())
            m_refusal = m_decoder->GetRefusal();
        if (m_error || !m_refusal.empty() || kept == start) {
            buffer.resize(start);
            return false;
        }
    } else if (m_decoder && m_decoder->Decodes()) {
        if (!Decode(buffer, kept)) {
            buffer.resize(start);
            return false;
        }
    } else {
        // Keep a sequence that the next block may complete.
        const size_t complete = start + XmlInputGuard::CompleteSequencesEnd(buffer.data() + start,
                                                                            buffer.size() - start);
        m_carry.assign(buffer, complete, std::string::npos);
        buffer.resize(complete);
    }
    const char* piece = buffer.data() + start;
    const size_t size = buffer.size() - start;
    if (!Utf8::IsWellFormed(piece, size)) {
        std::string repaired(piece, size);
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

// Replaces the bytes read from `from` on by their UTF-8.
bool GpxByteSource::Decode(std::string& buffer, size_t from)
{
    std::string decoded;
    const bool last = m_bytesRead >= m_size;
    if (!m_decoder->Append(buffer.data() + from, buffer.size() - from, decoded) ||
        (last && !m_decoder->Finish())) {
        m_refusal = m_decoder->GetRefusal();
        return false;
    }
    buffer.replace(from, buffer.size() - from, decoded);
    return true;
}
