#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "trackio/TrackLoaderI.h"
#include "trackio/Utf16Text.h"

class OperationProgressI;

// Sequential reading of a track file for the loaders of text and record formats: line by
// line in pieces of at most MAX_PIECE characters, or in fixed-size records, with the
// position reported as a rising percentage. Nothing beyond the size measured at Open is read,
// however the file grows meanwhile. A text file that starts with a UTF-16 byte order mark is
// read as its text in UTF-8, without the mark.
//
// Life: Open (10 ready, 9 empty, 7 cannot open or measure); then ReadLine or ReadRecord (one
// of the two for a file) until they answer false (error, end of file, or the size reached);
// Finish reports 100 percent.
class TrackFileReader
{
public:
    // A line longer than this arrives in several pieces.
    static const int MAX_PIECE = 199;

    TrackFileReader() = default;
    ~TrackFileReader();
    TrackFileReader(const TrackFileReader&) = delete;
    TrackFileReader& operator=(const TrackFileReader&) = delete;

    TrackLoaderI::LoadStatus Open(const std::wstring& path);

    // The next piece of a line with its line end as read ("\n" or "\r\n", none for the
    // last line of a file without one, nor for a piece cut from a longer line).
    bool ReadLine(std::string& piece);
    // Exactly size bytes; false (and a short read noted by HasError) when fewer remain.
    bool ReadRecord(void* buffer, size_t size);

    long long GetSize() const { return m_size; }
    // The bytes of the file consumed so far (an estimate within a block of UTF-16 text).
    long long GetPosition() const { return m_position; }
    // A read failed or came short.
    bool HasError() const { return m_error; }

    // SetPercent(position x 100 / size) when that whole number grew since the last report;
    // true when it did, so that callers can ask about cancellation once per percent.
    bool ReportProgress(OperationProgressI& progress);
    // SetPercent(100).
    void Finish(OperationProgressI& progress);

    // Drops a trailing "\n" or "\r\n" (and a lone trailing "\r").
    static void TrimLineEnd(std::string& piece);

private:
    bool HasWholePiece() const;
    bool ReadBlock();
    void UpdatePosition();

    std::FILE* m_file = nullptr;
    long long m_size = 0;
    long long m_position = 0;
    long long m_bytesRead = 0;
    std::vector<char> m_block;
    std::string m_text;  // text read and not yet given out, from m_textAt on
    size_t m_textAt = 0;
    std::unique_ptr<Utf16Decoder> m_utf16;
    int m_lastPercent = -1;
    bool m_error = false;
};
