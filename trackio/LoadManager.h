#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "trackio/TrackFileType.h"
#include "trackio/TrackFormatRegistry.h"
#include "trackio/TrackLoaderI.h"

// The readers of all track file formats by type, plus the checks made before a load: does
// the file exist, is it empty, which format is it, is it too large. Read-only after
// construction, so any thread may use it; it owns its readers and cannot be copied.
class LoadManager
{
public:
    // Creates the reader of every format row.
    LoadManager();
    // Creates the readers of the given rows (tests register their own formats this way).
    explicit LoadManager(const std::vector<TrackFormatRow>& rows);
    ~LoadManager();
    LoadManager(const LoadManager&) = delete;
    LoadManager& operator=(const LoadManager&) = delete;

    // 4 missing, 9 empty, 5 not readable; with type 0 detects the format into type and gives 6
    // when no reader knows it; 8 when the type's size limit is exceeded; else 10.
    TrackLoaderI::LoadStatus Verify(const std::wstring& path, TrackFileType& type) const;
    // The same, with the reason for the user when the result is not 10: for 5, which of a
    // folder, a pipe, a device, a socket, a file without read permission it is, or the system's
    // error.
    TrackLoaderI::LoadStatus Verify(const std::wstring& path, TrackFileType& type,
                                    std::wstring& reason) const;

    // The registered reader, owned by the manager; null for a type without one.
    TrackLoaderI* GetTrackLoader(TrackFileType type) const;

    // The first type, in ascending order, whose reader accepts the first bytes; 0 for none.
    // Bytes that begin with a UTF-16 byte order mark are offered as their text first.
    TrackFileType DetectFormat(const void* head, int length) const;

    // How many bytes of a file DetectFormat is given.
    static const int HEAD_LENGTH = 1000;

private:
    TrackFileType DetectFormatOfBytes(const char* head, int length) const;

    std::map<TrackFileType, std::unique_ptr<TrackLoaderI>> m_loaders;
    std::map<TrackFileType, long long> m_sizeLimits;
};
