/*
 * Reads a file in blocks into a text buffer and cuts line pieces from it, or reads fixed-size
 * records straight from the stream. ReadLine calls ReadBlock until HasWholePiece is satisfied, and
 * UpdatePosition derives the progress from what is still buffered. Records bypass the buffer, so
 * mixing both ways on one file would lose the buffered text.
 */
#include "trackio/TrackFileReader.h"

#include <algorithm>
#include <cstring>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "trackio/OperationProgressI.h"
#include "trackio/Utf16Text.h"

namespace {

const size_t BLOCK_SIZE = 65536;

}  // namespace

TrackFileReader::~TrackFileReader()
{
    if (m_file)
        std::fclose(m_file);
}

TrackLoaderI::LoadStatus TrackFileReader::Open(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    m_size = file.GetSize();
    // The stream now belongs to this object, and the destructor closes it.
    m_file = file.ReleaseStream();
    if (!m_file)
        return TrackLoaderI::LS_READ_ERROR;
    return m_size == 0 ? TrackLoaderI::LS_NO_TRACK : TrackLoaderI::LS_OK;
}

bool TrackFileReader::ReadLine(std::string& piece)
{
    piece.clear();
    if (!m_file || m_error)
        return false;
    // A failed refill does not end the reading yet: text still buffered is given out first, and
    // only an empty buffer returns false.
    while (!HasWholePiece()) {
        if (!ReadBlock())
            break;
    }
    const char* begin = m_text.data() + m_textAt;
    const size_t limit = std::min<size_t>(m_text.size() - m_textAt, MAX_PIECE);
    if (limit == 0)
        return false;
    // A line of 250 characters and a line feed comes as a piece of 199, then one of 51 with the
    // line feed.
    const void* lineEnd = std::memchr(begin, '\n', limit);
    const size_t length = lineEnd ? static_cast<const char*>(lineEnd) - begin + 1 : limit;
    piece.assign(begin, length);
    m_textAt += length;
    UpdatePosition();
    return true;
}

// A line end within the next MAX_PIECE characters, or that many characters.
bool TrackFileReader::HasWholePiece() const
{
    const size_t left = m_text.size() - m_textAt;
    return left >= static_cast<size_t>(MAX_PIECE) ||
           std::memchr(m_text.data() + m_textAt, '\n', left) != nullptr;
}

// Appends the next block of the file to the text; false at the size measured at Open, at the
// end of the file or on an error.
bool TrackFileReader::ReadBlock()
{
    if (m_bytesRead >= m_size)
        return false;
    // Dropping the text already given out keeps the buffer from growing with the file.
    m_text.erase(0, m_textAt);
    m_textAt = 0;
    m_block.resize(BLOCK_SIZE);
    const size_t wanted =
        static_cast<size_t>(std::min<long long>(BLOCK_SIZE, m_size - m_bytesRead));
    const size_t got = std::fread(m_block.data(), 1, wanted, m_file);
    if (got == 0) {
        m_error = std::ferror(m_file) != 0;
        m_size = m_bytesRead;  // the file shrank: what was read is all there is
    }
    size_t from = 0;
    if (m_bytesRead == 0) {
        const Utf16Order order = Utf16OrderOfMark(m_block.data(), got);
        if (order != Utf16Order::NONE) {
            m_utf16 = std::make_unique<Utf16Decoder>(order);
            from = Utf16Decoder::MARK_SIZE;
        }
    }
    m_bytesRead += static_cast<long long>(got);
    if (!m_utf16) {
        m_text.append(m_block.data(), got);
        return got > 0;
    }
    m_utf16->Decode(m_block.data() + from, got - from, m_text);
    // Also reached when a shrunken file has just lowered m_size, so the decoder is finished in
    // that case too.
    if (m_bytesRead >= m_size)
        m_utf16->Finish(m_text);
    return got > 0;
}

// Exact for bytes read as they are; for UTF-16 two bytes a character of the text not yet
// given out, never going back.
void TrackFileReader::UpdatePosition()
{
    const long long pending = static_cast<long long>(m_text.size() - m_textAt);
    if (!m_utf16)
        m_position = m_bytesRead - pending;
    else
        m_position = std::max(m_position, std::max(0LL, m_bytesRead - 2 * pending));
}

bool TrackFileReader::ReadRecord(void* buffer, size_t size)
{
    // A remainder smaller than size ends the reading without an error; a read that comes short
    // within the measured size sets m_error.
    if (!m_file || m_error || m_position + static_cast<long long>(size) > m_size)
        return false;
    const size_t got = std::fread(buffer, 1, size, m_file);
    m_position += static_cast<long long>(got);
    if (got != size)
        m_error = true;
    return !m_error;
}

bool TrackFileReader::ReportProgress(OperationProgressI& progress)
{
    if (m_size <= 0)
        return false;
    // Rounded down: 150 of 400 bytes gives 37. As m_lastPercent starts at -1, 0 percent is
    // reported too.
    const int percent = static_cast<int>(m_position * 100 / m_size);
    if (percent <= m_lastPercent)
        return false;
    m_lastPercent = percent;
    progress.SetPercent(percent);
    return true;
}

void TrackFileReader::Finish(OperationProgressI& progress)
{
    progress.SetPercent(100);
}

void TrackFileReader::TrimLineEnd(std::string& piece)
{
    // The "\n" must go first, since only then is the "\r" of a "\r\n" at the back.
    if (!piece.empty() && piece.back() == '\n')
        piece.pop_back();
    if (!piece.empty() && piece.back() == '\r')
        piece.pop_back();
}
