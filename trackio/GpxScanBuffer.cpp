/*
 * Feeds a forward scan from a block source and keeps the scanned bytes in one string. Find,
 * StartsWith and SkipSpace all read through ReadMore, which asks the owner first, then the source,
 * then reports progress. Drop and Replace change the front of the string and set the caller's
 * position to 0, so other offsets held into it must be renewed.
 */
#include "trackio/GpxScanBuffer.h"

#include <algorithm>
#include <cstring>

#include "external/tinyxmlhelper/XmlScanner.h"
#include "trackio/GpxByteSource.h"
#include "trackio/OperationProgressI.h"

GpxScanBuffer::GpxScanBuffer(GpxByteSource& source, OperationProgressI& progress,
                             std::function<bool()> mayRead,
                             std::function<void(const std::string&)> refuse)
    : m_source(source),
      m_progress(progress),
      m_mayRead(std::move(mayRead)),
      m_refuse(std::move(refuse))
{}

// Counts back from the bytes read: with 1000 read, 300 held and pos 100, 200 lie ahead, giving
// 800.
long long GpxScanBuffer::FileOffset(size_t pos) const
{
    return m_source.GetBytesRead() - static_cast<long long>(m_bytes.size() - pos);
}

bool GpxScanBuffer::ReadMore()
{
    if (m_cancelled || !m_mayRead())
        return false;
    if (!m_source.ReadMore(m_bytes)) {
        // A refusal is not the end of the file, so it leaves the starved flag alone.
        if (!m_source.GetRefusal().empty())
            m_refuse(m_source.GetRefusal());
        else
            m_starved = true;
        return false;
    }
    if (m_source.GetSize() > 0) {
        // Half the file read gives 5 + 17 = 22.
        const int percent = 5 + static_cast<int>(35 * m_source.GetBytesRead() / m_source.GetSize());
        if (percent > m_lastPercent) {
            m_lastPercent = percent;
            m_progress.SetPercent(percent);
        }
    }
    if (m_progress.IsCancelled()) {
        m_cancelled = true;
        return false;
    }
    return true;
}

bool GpxScanBuffer::ReadUntil(size_t size)
{
    while (m_bytes.size() < size) {
        if (!ReadMore())
            return false;
    }
    return true;
}

bool GpxScanBuffer::Find(size_t from, const char* text, size_t& found)
{
    const size_t length = std::strlen(text);
    m_starved = false;
    for (;;) {
        found = m_bytes.find(text, from, length);
        if (found != std::string::npos)
            return true;
        // Steps back length - 1 bytes, so that a text split between two blocks is still found.
        if (m_bytes.size() >= length)
            from = std::max(from, m_bytes.size() - length + 1);
        if (!ReadMore())
            return false;
    }
}

bool GpxScanBuffer::StartsWith(size_t at, const char* text)
{
    const size_t length = std::strlen(text);
    return Have(at, length) && m_bytes.compare(at, length, text) == 0;
}

void GpxScanBuffer::SkipSpace(size_t& pos)
{
    while (Have(pos, 1) && XmlScanner::IsSpace(static_cast<unsigned char>(m_bytes[pos])))
        ++pos;
}

bool GpxScanBuffer::IsAllSpace(size_t begin, size_t end) const
{
    for (size_t i = begin; i < end; ++i) {
        if (!XmlScanner::IsSpace(static_cast<unsigned char>(m_bytes[i])))
            return false;
    }
    return true;
}

void GpxScanBuffer::Drop(size_t& pos)
{
    m_bytes.erase(0, pos);
    m_dropped += static_cast<long long>(pos);
    pos = 0;
}

void GpxScanBuffer::Replace(size_t& pos, const std::string& replay, long long dropped)
{
    // The count is set, not added to, as replay brings back bytes already dropped.
    m_bytes.replace(0, pos, replay);
    m_dropped = dropped;
    pos = 0;
}

void GpxScanBuffer::Release()
{
    // Swapping gives up the capacity too, which clear() need not do.
    std::string().swap(m_bytes);
}
