#pragma once

#include <cstddef>
#include <string>

// Where the stream parser cuts a segment's text into chunks of whole points for the point
// pipeline's workers (GpxPointPipeline): after the last "</trkpt>" within the chunk size that is
// followed as a point's end is. After a chunk that held more than plain points, which the
// pipeline hands back for the parser to read element by element, the next chunk is cut only
// further on, the further the more such chunks come in a row.
//
// Positions are offsets in the parser's bytes; dropped counts the bytes before them, in the count
// that the pipeline places chunks by (GpxScanBuffer::Dropped).
class GpxSegmentChunker
{
public:
    // The size of the chunks; small sizes let tests and fuzzing put chunk ends everywhere, and
    // below 8 no chunk is cut. Set before parsing; returns the size it replaces.
    static size_t SetChunkBytes(size_t bytes);
    static size_t ChunkBytes();

    // Whether no chunk may begin at this byte (in the dropped count) after irregular chunks.
    bool Waits(long long at) const { return at < m_serialUntil; }
    // The end of a chunk that begins at pos: after the last likely point end within the chunk
    // size of what bytes holds; npos when there is none.
    size_t FindChunkEnd(const std::string& bytes, size_t pos, long long dropped);
    // The pipeline put back the bytes from resume on (in the dropped count), having found
    // regularChunks chunks of plain points in all so far.
    void AfterReplay(long long resume, size_t regularChunks);

private:
    static bool IsPlausiblePointEnd(const std::string& bytes, size_t end);

    long long m_serialUntil = 0;  // no chunk is cut before this byte
    size_t m_irregularRun = 0;    // irregular chunks in a row
    long long m_searchedTo = 0;   // no likely point end begins before this byte
    size_t m_regularChunks = 0;   // as the pipeline counted them at the last irregular chunk
};
