/*
 * Finds out which reader a track file needs and runs it. Verify opens the file, reads its head
 * and, for an unknown type, offers these bytes to the readers in turn; then it checks the size
 * limit of the type found. LoadVerified looks the reader up by that type and lets it open the path
 * anew. The two maps filled by the constructor, readers and size limits, are what all these steps
 * share.
 */
#include "trackio/LoadManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "trackio/Utf16Text.h"

namespace {

// Why a path that exists is not read.
std::wstring NotReadReason(const InputFile& file)
{
    if (file.GetStatus() == InputFile::NO_PERMISSION)
        return L"You have no permission to read the file.";
    // Statuses other than NOT_A_FILE carry a system error to quote; for NOT_A_FILE the kind of the
    // path gives the reason instead.
    if (file.GetStatus() != InputFile::NOT_A_FILE) {
        return L"The file cannot be opened for reading: " +
               String::Utf8ToWide(std::strerror(file.GetError())) + L".";
    }
    switch (file.GetKind()) {
        case InputFile::FOLDER:
            return L"The path is a folder, not a file.";
        case InputFile::PIPE:
            return L"The path is a pipe, not a file: reading it could wait for ever.";
        case InputFile::SOCKET:
            return L"The path is a socket, not a file: reading it could wait for ever.";
        // Every kind not named above is reported as a device.
        default:
            return L"The path is a device, not a file: reading it could go on for ever.";
    }
}

std::wstring UnknownFormatReason(const std::vector<char>& head)
{
    // A byte order mark means the bytes were also tried as decoded text, which the message tells
    // the user.
    const bool utf16 = Utf16OrderOfMark(head.data(), head.size()) != Utf16Order::NONE;
    return std::wstring(L"The file") + (utf16 ? L", read as UTF-16 text," : L"") +
           L" is in no known track format (GPX, NMEA 0183, \"$PMGNTRK\", FMC, raw fix log or "
           L"CSV).";
}

}  // namespace

LoadManager::LoadManager() : LoadManager(TrackFormatRows()) {}

LoadManager::LoadManager(const std::vector<TrackFormatRow>& rows)
{
    for (const TrackFormatRow& row : rows) {
        // A row without a maker leaves its type without a reader, so it is not detected and cannot
        // be loaded. If two rows share a type, the later reader replaces the earlier.
        if (row.makeLoader)
            m_loaders[row.type] = row.makeLoader();
        // A limit of 0 or less means none: no entry is made and Verify skips the check.
        if (row.maxFileSize > 0)
            m_sizeLimits[row.type] = row.maxFileSize;
    }
}

LoadManager::~LoadManager() = default;

TrackLoaderI::LoadStatus LoadManager::Verify(const std::wstring& path, TrackFileType& type) const
{
    std::wstring reason;
    return Verify(path, type, reason);
}

TrackLoaderI::LoadStatus LoadManager::Verify(const std::wstring& path, TrackFileType& type,
                                             std::wstring& reason) const
{
    // Text from an earlier call must not survive into an LS_OK result.
    reason.clear();
    InputFile file(LocalPath::FromWide(path));
    // Asked before IsOpen, as a missing file is not open either and would otherwise be reported as
    // unreadable.
    if (file.GetStatus() == InputFile::NO_FILE) {
        reason = L"The file does not exist.";
        return TrackLoaderI::LS_NO_FILE;
    }
    if (!file.IsOpen()) {
        reason = NotReadReason(file);
        return TrackLoaderI::LS_CANNOT_OPEN;
    }
    if (file.GetSize() == 0) {
        reason = L"The file is empty.";
        return TrackLoaderI::LS_NO_TRACK;
    }
    // A file of 300 bytes gives a head of 300, one of 5000 a head of 1000. The size is above 0
    // here, so the buffer is not empty.
    std::vector<char> head(static_cast<size_t>(std::min<long long>(file.GetSize(), HEAD_LENGTH)));
    const long long got = file.Read(head.data(), head.size());
    if (got < 0) {
        // errno still belongs to the failed read here; another system call in between could change
        // it.
        reason = L"The file cannot be read: " + String::Utf8ToWide(std::strerror(errno)) + L".";
        return TrackLoaderI::LS_CANNOT_OPEN;
    }
    // A read may give fewer bytes than asked for; the unused rest of the buffer must not reach the
    // readers.
    head.resize(static_cast<size_t>(got));
    // A type the caller names is taken as it is, without asking its reader whether the bytes fit.
    if (type == TFT_UNKNOWN) {
        type = DetectFormat(head.data(), static_cast<int>(head.size()));
        if (type == TFT_UNKNOWN) {
            reason = UnknownFormatReason(head);
            return TrackLoaderI::LS_BAD_FORMAT;
        }
    }
    // Comes after detection because the limit depends on the type. A file of exactly the limit
    // passes; one byte more is refused, with type already set to what was detected.
    const auto limit = m_sizeLimits.find(type);
    if (limit != m_sizeLimits.end() && file.GetSize() > limit->second) {
        reason = L"The file is larger than " + std::to_wstring(limit->second) +
                 L" bytes, the most this format's reader takes.";
        return TrackLoaderI::LS_TOO_LARGE;
    }
    return TrackLoaderI::LS_OK;
}

LoadManager::Loaded LoadManager::Load(const std::wstring& path, TrackFileType type,
                                      const boost::shared_ptr<TrackTreeCreatorI>& creator,
                                      const boost::shared_ptr<TrackDataSetI>& dataSet,
                                      const boost::shared_ptr<OperationProgressI>& progress) const
{
    Loaded loaded;
    loaded.type = type;
    // Verify writes the detected type into loaded.type, which the second half needs to choose the
    // reader.
    loaded.status = Verify(path, loaded.type, loaded.reason);
    if (loaded.status != TrackLoaderI::LS_OK)
        return loaded;
    return LoadVerified(path, loaded.type, creator, dataSet, progress);
}

LoadManager::Loaded LoadManager::LoadVerified(
    const std::wstring& path, TrackFileType type,
    const boost::shared_ptr<TrackTreeCreatorI>& creator,
    const boost::shared_ptr<TrackDataSetI>& dataSet,
    const boost::shared_ptr<OperationProgressI>& progress) const
{
    Loaded loaded;
    loaded.type = type;
    TrackLoaderI* loader = GetTrackLoader(type);
    if (!loader) {
        loaded.status = TrackLoaderI::LS_BAD_FORMAT;
        return loaded;
    }
    loaded.status = loader->OpenTrack(path, creator, dataSet, progress);
    // Fetched after OpenTrack and whatever the status, since a load that succeeds may have
    // something to tell too.
    loaded.reason = loader->GetErrorDesc();
    return loaded;
}

TrackLoaderI* LoadManager::GetTrackLoader(TrackFileType type) const
{
    const auto found = m_loaders.find(type);
    return found == m_loaders.end() ? nullptr : found->second.get();
}

TrackFileType LoadManager::DetectFormat(const void* head, int length) const
{
    const char* bytes = static_cast<const char*>(head);
    if (!bytes || length <= 0)
        return TFT_UNKNOWN;
    const Utf16Order order = Utf16OrderOfMark(bytes, static_cast<size_t>(length));
    if (order != Utf16Order::NONE) {
        // The readers of text formats read UTF-16 files as their text.
        std::string text;
        Utf16Decoder decoder(order);
        // Decoding starts behind the mark, which is no part of the text. Of a 1000-byte head, 998
        // bytes remain, at most 499 characters.
        decoder.Decode(bytes + Utf16Decoder::MARK_SIZE, length - Utf16Decoder::MARK_SIZE, text);
        const TrackFileType type = DetectFormatOfBytes(text.data(), static_cast<int>(text.size()));
        // If no reader takes the text, the raw bytes get their turn below, since a binary format
        // may happen to begin with the same two bytes.
        if (type != TFT_UNKNOWN)
            return type;
    }
    return DetectFormatOfBytes(bytes, length);
}

TrackFileType LoadManager::DetectFormatOfBytes(const char* head, int length) const
{
    // The map is sorted by type, so when several readers accept the same bytes the lowest type
    // wins, whatever the order of the rows.
    for (const auto& entry : m_loaders) {
        if (entry.second->Sniff(head, length))
            return entry.first;
    }
    return TFT_UNKNOWN;
}
