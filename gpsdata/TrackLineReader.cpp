/*
 * Cuts a file into lines through one fixed buffer: Next scans the unread bytes for a line feed and
 * calls Fill when they run out, so a line may be pieced together from several blocks. The bytes of
 * an overlong line are still consumed up to its line feed, which leaves the next call at a line
 * start.
 */
#include "gpsdata/TrackLineReader.h"

#include <cstring>

#include "core/LocalPath.h"

namespace {

const size_t BUFFER_SIZE = 65536;

void CutLineEnd(std::string& line)
{
    // LF goes first, as the CR stands before it.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

}  // namespace

TrackLineReader::TrackLineReader(const std::wstring& path)
    : m_file(LocalPath::FromWide(path)), m_buffer(BUFFER_SIZE)
{}

bool TrackLineReader::Fill()
{
    // Once a read gives nothing or fails, no further read is tried.
    if (m_ended)
        return false;
    const long long got = m_file.Read(m_buffer.data(), m_buffer.size());
    if (got <= 0) {
        m_ended = true;
        return false;
    }
    m_begin = 0;
    m_end = static_cast<size_t>(got);
    return true;
}

TrackLineReader::Result TrackLineReader::Next(std::string& line)
{
    line.clear();
    if (!m_file.IsOpen() || m_position >= m_file.GetSize())
        return END;
    bool any = false;
    bool tooLong = false;
    // Room for the longest line and its CR LF; anything beyond makes the line too long.
    const size_t keep = MAX_LINE + 2;
    while (m_begin < m_end || Fill()) {
        const char* start = m_buffer.data() + m_begin;
        const size_t available = m_end - m_begin;
        const void* newline = std::memchr(start, '\n', available);
        const size_t take = newline
                                ? static_cast<size_t>(static_cast<const char*>(newline) - start) + 1
                                : available;
        if (!tooLong && line.size() + take <= keep)
            line.append(start, take);
        else
            tooLong = true;
        any = true;
        m_begin += take;
        m_position += static_cast<long long>(take);
        if (newline)
            break;
    }
    if (!any)
        return END;
    CutLineEnd(line);
    // 100 characters and a bare LF are 101 bytes and fit into keep, so the text itself is measured
    // again here.
    if (tooLong || line.size() > MAX_LINE) {
        line.clear();
        return TOO_LONG;
    }
    return LINE;
}
