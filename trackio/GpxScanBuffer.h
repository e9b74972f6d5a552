#pragma once

#include <functional>
#include <string>

class GpxByteSource;
class OperationProgressI;

// The bytes of a GPX file that the stream parser scans: read from its source block by block
// when a scan needs more, and dropped from the front once the parser is done with them. Positions
// are offsets in Bytes(); Dropped() counts the bytes before them, in the count that the chunks
// of points are placed by.
//
// Reading also moves the progress from 5 to 40 with the bytes read, and stops for good once the
// progress is cancelled. Before each block the owner says whether reading may go on (it may
// have refused the file); a refusal of the source (its encoding) goes to the owner's refuse.
class GpxScanBuffer
{
public:
    GpxScanBuffer(GpxByteSource& source, OperationProgressI& progress,
                  std::function<bool()> mayRead, std::function<void(const std::string&)> refuse);

    std::string& Bytes() { return m_bytes; }
    const std::string& Bytes() const { return m_bytes; }
    long long Dropped() const { return m_dropped; }
    // Where the byte at the position lies in the file as its source reads it.
    long long FileOffset(size_t pos) const;

    // Appends the next block; false at the end of the file, on an error, a refusal or a cancel.
    bool ReadMore();
    // Whether the bytes from at on number count, reading as far as needed.
    bool Have(size_t at, size_t count)
    {
        m_starved = false;
        return m_bytes.size() >= at + count || ReadUntil(at + count);
    }
    // The first text from the position on, reading as far as needed.
    bool Find(size_t from, const char* text, size_t& found);
    bool StartsWith(size_t at, const char* text);
    void SkipSpace(size_t& pos);
    bool IsAllSpace(size_t begin, size_t end) const;

    // Forgets the bytes before the position, which becomes 0.
    void Drop(size_t& pos);
    // Puts replay in the place of the bytes before the position, which becomes 0, with dropped
    // as the count of the bytes before it.
    void Replace(size_t& pos, const std::string& replay, long long dropped);
    // Frees the bytes once the scan is over.
    void Release();

    // The last read that a scan asked for met the end of the file.
    bool IsStarved() const { return m_starved; }
    // Set before a scan that reads by itself (ReadMore) starts.
    void ClearStarved() { m_starved = false; }
    bool IsCancelled() const { return m_cancelled; }

private:
    bool ReadUntil(size_t size);

    GpxByteSource& m_source;
    OperationProgressI& m_progress;
    std::function<bool()> m_mayRead;
    std::function<void(const std::string&)> m_refuse;
    std::string m_bytes;
    long long m_dropped = 0;
    int m_lastPercent = 5;
    bool m_cancelled = false;
    bool m_starved = false;
};
