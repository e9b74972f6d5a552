#include "trackio/GpxSegmentChunker.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "external/tinyxmlhelper/XmlScanner.h"
#include "trackio/GpxPointRun.h"

namespace {

const char POINT_END[] = "</trkpt>";
const size_t POINT_END_LENGTH = sizeof(POINT_END) - 1;

// A few hundred points: enough to keep the locking rare, few enough to keep the texts in
// flight small.
size_t chunkBytes = 64 << 10;

// Chunks after an irregular one in a row are cut only this much further on, times a power of
// two.
const long long SERIAL_STRETCH = 64 << 10;

}  // namespace

size_t GpxSegmentChunker::SetChunkBytes(size_t bytes)
{
    std::swap(chunkBytes, bytes);
    return bytes;
}

size_t GpxSegmentChunker::ChunkBytes()
{
    return chunkBytes;
}

size_t GpxSegmentChunker::FindChunkEnd(const std::string& bytes, size_t pos, long long dropped)
{
    const size_t window = std::min(pos + chunkBytes, bytes.size());
    if (window < pos + POINT_END_LENGTH)
        return std::string::npos;
    // What was searched before is not searched again: a segment of points without end tags
    // would cost the whole window for every point.
    const size_t lowest = std::max(pos, static_cast<size_t>(std::max(m_searchedTo - dropped, 0LL)));
    size_t end = window;  // of the last candidate, or the limit for the next one
    for (;;) {
        const size_t at = end < lowest + POINT_END_LENGTH
                              ? std::string_view::npos
                              : std::string_view(bytes.data() + lowest, end - lowest)
                                    .rfind(POINT_END, std::string_view::npos, POINT_END_LENGTH);
        if (at == std::string_view::npos) {
            m_searchedTo = std::max(
                m_searchedTo, dropped + static_cast<long long>(window - POINT_END_LENGTH + 1));
            return std::string::npos;
        }
        end = lowest + at + POINT_END_LENGTH;
        if (IsPlausiblePointEnd(bytes, end))
            return end;
        --end;
    }
}

// What follows a point's end tag in a plain segment: white space, then another point or the
// segment's end. A "</trkpt>" in a comment, a CDATA section or an attribute value is seldom
// followed so, and a chunk cut there would be read again point by point.
bool GpxSegmentChunker::IsPlausiblePointEnd(const std::string& bytes, size_t end)
{
    while (end < bytes.size() && XmlScanner::IsSpace(static_cast<unsigned char>(bytes[end])))
        ++end;
    const char* p = bytes.data() + end;
    const char* stop = bytes.data() + bytes.size();
    return GpxPointRun::StartsPoint(p, stop) ||
           (stop - p >= 9 && std::memcmp(p, "</trkseg>", 9) == 0);
}

// The next chunk is cut after at least one element the parser reads by itself, or much later if
// chunks keep coming back irregular.
void GpxSegmentChunker::AfterReplay(long long resume, size_t regularChunks)
{
    if (regularChunks != m_regularChunks)
        m_irregularRun = 0;
    m_regularChunks = regularChunks;
    ++m_irregularRun;
    m_serialUntil =
        resume + (m_irregularRun == 1 ? 1 : SERIAL_STRETCH << std::min<size_t>(m_irregularRun, 20));
}
