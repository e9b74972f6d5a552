#include "trackio/LoadManager.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/LocalPath.h"

namespace {

struct FileFacts
{
    bool exists = false;
    bool regular = false;
    long long size = 0;
};

FileFacts StatFile(const std::string& path)
{
    FileFacts facts;
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return facts;
    facts.exists = true;
    facts.regular = S_ISREG(info.st_mode);
    facts.size = info.st_size;
    return facts;
}

// Reads up to HEAD_LENGTH bytes from the start; false when the file cannot be opened or its
// size, measured through the open file, is 0.
bool ReadHead(const std::string& path, std::vector<char>& head)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    long long size = 0;
    if (::fseeko(file, 0, SEEK_END) == 0)
        size = ::ftello(file);
    if (size < 0)
        size = 0;
    const size_t wanted = static_cast<size_t>(std::min<long long>(size, LoadManager::HEAD_LENGTH));
    head.resize(wanted);
    size_t got = 0;
    if (wanted > 0 && ::fseeko(file, 0, SEEK_SET) == 0)
        got = std::fread(head.data(), 1, wanted, file);
    head.resize(got);
    std::fclose(file);
    return size > 0;
}

}  // namespace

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
    const std::string localPath = LocalPath::FromWide(path);
    const FileFacts facts = StatFile(localPath);
    if (!facts.exists)
        return TrackLoaderI::LS_NO_FILE;
    if (facts.regular && facts.size == 0)
        return TrackLoaderI::LS_NO_TRACK;
    std::vector<char> head;
    if (!facts.regular || !ReadHead(localPath, head))
        return TrackLoaderI::LS_CANNOT_OPEN;
    if (type == TFT_UNKNOWN) {
        type = DetectFormat(head.data(), static_cast<int>(head.size()));
        if (type == TFT_UNKNOWN)
            return TrackLoaderI::LS_BAD_FORMAT;
    }
    const auto limit = m_sizeLimits.find(type);
    if (limit != m_sizeLimits.end() && facts.size > limit->second)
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
