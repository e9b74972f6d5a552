#include "trackio/TrackFileReader.h"

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "trackio/OperationProgressI.h"

TrackFileReader::~TrackFileReader()
{
    if (m_file)
        std::fclose(m_file);
}

TrackLoaderI::LoadStatus TrackFileReader::Open(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    m_size = file.GetSize();
    m_file = file.ReleaseStream();
    if (!m_file)
        return TrackLoaderI::LS_READ_ERROR;
    return m_size == 0 ? TrackLoaderI::LS_NO_TRACK : TrackLoaderI::LS_OK;
}

bool TrackFileReader::ReadLine(std::string& piece)
{
    piece.clear();
    if (!m_file || m_error || m_position >= m_size)
        return false;
    char buffer[MAX_PIECE + 1];
    if (!std::fgets(buffer, sizeof buffer, m_file)) {
        m_error = std::ferror(m_file) != 0;
        return false;
    }
    const long long position = ::ftello(m_file);
    piece.assign(buffer, static_cast<size_t>(position - m_position));
    m_position = position;
    return true;
}

bool TrackFileReader::ReadRecord(void* buffer, size_t size)
{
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
    if (!piece.empty() && piece.back() == '\n')
        piece.pop_back();
    if (!piece.empty() && piece.back() == '\r')
        piece.pop_back();
}
