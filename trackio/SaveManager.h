#pragma once

#include <map>
#include <memory>
#include <vector>

#include "trackio/TrackFileType.h"
#include "trackio/TrackFormatRegistry.h"
#include "trackio/TrackSaverI.h"

// The savers of the track file formats that the program saves to, by type (GPX only).
// Read-only after construction; it owns its savers and cannot be copied.
class SaveManager
{
public:
    SaveManager();
    explicit SaveManager(const std::vector<TrackFormatRow>& rows);
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // The registered saver, owned by the manager; null for a type without one.
    TrackSaverI* GetTrackSaver(TrackFileType type) const;

private:
    std::map<TrackFileType, std::unique_ptr<TrackSaverI>> m_savers;
};
