#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "trackio/TrackFileType.h"
#include "trackio/TrackFormatRegistry.h"
#include "trackio/TrackLoaderI.h"

class OperationProgressI;
class TrackDataSetI;
class TrackTreeCreatorI;

// The readers of all track file formats by type, the checks made before a load (does the file
// exist, is it empty, which format is it, is it too large) and the load itself. Read-only after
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

    // LS_NO_FILE missing, LS_NO_TRACK empty, LS_CANNOT_OPEN not readable; with TFT_UNKNOWN
    // detects the format into type and gives LS_BAD_FORMAT when no reader knows it; LS_TOO_LARGE
    // when the type's size limit is exceeded; else LS_OK.
    TrackLoaderI::LoadStatus Verify(const std::wstring& path, TrackFileType& type) const;
    // The same, with the reason for the user when the result is not LS_OK: for LS_CANNOT_OPEN,
    // which of a folder, a pipe, a device, a socket, a file without read permission it is, or
    // the system's error.
    TrackLoaderI::LoadStatus Verify(const std::wstring& path, TrackFileType& type,
                                    std::wstring& reason) const;

    // What Load and LoadVerified came to.
    struct Loaded
    {
        TrackLoaderI::LoadStatus status = TrackLoaderI::LS_UNKNOWN;
        TrackFileType type = TFT_UNKNOWN;  // as given, or as Verify detected it
        // Verify's reason when it refused the file, else the reader's error text, which also
        // says what a clean load left out (TrackLoaderI::GetErrorDesc).
        std::wstring reason;
    };
    // Verify, then LoadVerified: a file into the tree that creator builds and into dataSet, as
    // the program opens it. type as for Verify; progress may be empty.
    Loaded Load(const std::wstring& path, TrackFileType type,
                const boost::shared_ptr<TrackTreeCreatorI>& creator,
                const boost::shared_ptr<TrackDataSetI>& dataSet,
                const boost::shared_ptr<OperationProgressI>& progress = {}) const;
    // The second half of Load, for a caller that verifies on one thread and loads on another:
    // the reader of a type that Verify passed opens the file (TrackLoaderI::OpenTrack). A type
    // without a reader gives LS_BAD_FORMAT, without a reason and without touching progress.
    Loaded LoadVerified(const std::wstring& path, TrackFileType type,
                        const boost::shared_ptr<TrackTreeCreatorI>& creator,
                        const boost::shared_ptr<TrackDataSetI>& dataSet,
                        const boost::shared_ptr<OperationProgressI>& progress = {}) const;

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
