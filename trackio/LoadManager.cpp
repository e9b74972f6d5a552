#include "trackio/LoadManager.h"

#include <algorithm>

#include "core/InputFile.h"
#include "core/LocalPath.h"

LoadManager::LoadManager() : LoadManager(TrackFormatRows()) {}

LoadManager::LoadManager(const std::vector<TrackFormatRow>& rows)
{
    for (const TrackFormatRow& row : rows) {
        if (row.makeLoader)
            m_loaders[row.type] = row.makeLoader();
        if (row.maxFileSize > 0)
            m_sizeLimits[row.type] = row.maxFileSize;
    }
}

LoadManager::~LoadManager() = default;

TrackLoaderI::LoadStatus LoadManager::Verify(const std::wstring& path, TrackFileType& type) const
{
    InputFile file(LocalPath::FromWide(path));
    if (file.GetStatus() == InputFile::NO_FILE)
        return TrackLoaderI::LS_NO_FILE;
    if (!file.IsOpen())
        return TrackLoaderI::LS_CANNOT_OPEN;
    if (file.GetSize() == 0)
        return TrackLoaderI::LS_NO_TRACK;
    std::vector<char> head(static_cast<size_t>(std::min<long long>(file.GetSize(), HEAD_LENGTH)));
    const long long got = file.Read(head.data(), head.size());
    if (got < 0)
        return TrackLoaderI::LS_CANNOT_OPEN;
    head.resize(static_cast<size_t>(got));
    if (type == TFT_UNKNOWN) {
        type = DetectFormat(head.data(), static_cast<int>(head.size()));
        if (type == TFT_UNKNOWN)
            return TrackLoaderI::LS_BAD_FORMAT;
    }
    const auto limit = m_sizeLimits.find(type);
    if (limit != m_sizeLimits.end() && file.GetSize() > limit->second)
        return TrackLoaderI::LS_TOO_LARGE;
    return TrackLoaderI::LS_OK;
}

TrackLoaderI* LoadManager::GetTrackLoader(TrackFileType type) const
{
    const auto found = m_loaders.find(type);
    return found == m_loaders.end() ? nullptr : found->second.get();
}

TrackFileType LoadManager::DetectFormat(const void* head, int length) const
{
    for (const auto& entry : m_loaders) {
        if (entry.second->Sniff(static_cast<const char*>(head), length))
            return entry.first;
    }
    return TFT_UNKNOWN;
}
