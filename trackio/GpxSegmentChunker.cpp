#include "trackio/GpxStreamParser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "external/tinyxmlhelper/XmlScanner.h"
#include "trackio/GpxPointPipeline.h"
#include "trackio/GpxPointRun.h"

// The segment chunker of the stream parser: inside a "trkseg" it cuts the text into chunks of
// whole points for the point pipeline's workers, and puts back what a chunk held beyond plain
// points, which the skeleton scanner then reads element by element.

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

size_t GpxStreamParser::SetChunkBytes(size_t bytes)
{
    std::swap(chunkBytes, bytes);
    return bytes;
}

// Hands the pipeline a chunk from pos up to the last likely point end within chunkBytes, unread;
// false when there is none or chunks wait after an irregular one.
bool GpxStreamParser::CutChunk(size_t& pos)
{
    if (m_dropped + static_cast<long long>(pos) < m_serialUntil)
        return false;
    Have(pos, chunkBytes + 1);  // at the end of the file, what there is
    const size_t window = std::min(pos + chunkBytes, m_buffer.size());
    if (window < pos + POINT_END_LENGTH)
        return false;
    // What was searched before is not searched again: a segment of points without end tags
    // would cost the whole window for every point.
    const size_t lowest =
        std::max(pos, static_cast<size_t>(std::max(m_searchedTo - m_dropped, 0LL)));
    size_t end = window;  // of the last candidate, or the limit for the next one
    for (;;) {
        const size_t at = end < lowest + POINT_END_LENGTH
                              ? std::string_view::npos
                              : std::string_view(m_buffer.data() + lowest, end - lowest)
                                    .rfind(POINT_END, std::string_view::npos, POINT_END_LENGTH);
        if (at == std::string_view::npos) {
            m_searchedTo = std::max(
                m_searchedTo, m_dropped + static_cast<long long>(window - POINT_END_LENGTH + 1));
            return false;
        }
        end = lowest + at + POINT_END_LENGTH;
        if (IsPlausiblePointEnd(end))
            break;
        --end;
    }
    const long long fileOffset =
        m_source.GetBytesRead() - static_cast<long long>(m_buffer.size() - end);
    m_points->AddChunk(m_buffer.data() + pos, end - pos, m_dropped + static_cast<long long>(pos),
                       fileOffset, XmlInputGuard::MAX_ELEMENT_DEPTH - m_open.size(),
                       MAX_POINT_NODES);
    Remove(pos, end);
    pos = end;
    return true;
}

// What follows a point's end tag in a plain segment: white space, then another point or the
// segment's end. A "</trkpt>" in a comment, a CDATA section or an attribute value is seldom
// followed so, and a chunk cut there would be read again point by point.
bool GpxStreamParser::IsPlausiblePointEnd(size_t end) const
{
    while (end < m_buffer.size() && XmlScanner::IsSpace(static_cast<unsigned char>(m_buffer[end])))
        ++end;
    const char* p = m_buffer.data() + end;
    const char* stop = m_buffer.data() + m_buffer.size();
    return GpxPointRun::StartsPoint(p, stop) ||
           (stop - p >= 9 && std::memcmp(p, "</trkseg>", 9) == 0);
}

// Once every chunk cut is known to hold plain points, nothing changes. Else the bytes from where
// the regular run of the first irregular chunk ended are put back before pos (the chunks are cut
// back to back, each from where the last ended), and the next chunk is cut after at least one
// element read here, or much later if chunks keep coming back irregular.
void GpxStreamParser::SettleChunks(size_t& pos)
{
    std::string replay;
    const long long resume = m_points->SettleChunks(replay);
    if (resume < 0)
        return;
    AppendToSkeleton(m_skeletonFrom, pos);  // nothing since the last chunk was cut
    m_buffer.replace(0, pos, replay);
    m_dropped = resume;
    m_skeletonFrom = 0;
    pos = 0;
    if (m_points->RegularChunks() != m_regularChunks)
        m_irregularRun = 0;
    m_regularChunks = m_points->RegularChunks();
    ++m_irregularRun;
    m_serialUntil =
        resume + (m_irregularRun == 1 ? 1 : SERIAL_STRETCH << std::min<size_t>(m_irregularRun, 20));
}
