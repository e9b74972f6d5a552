/*
 * Fills a map from type to saver out of the rows that have a saver factory; of two rows with one
 * type, the later wins.
 */
#include "trackio/SaveManager.h"

SaveManager::SaveManager() : SaveManager(TrackFormatRows()) {}

SaveManager::SaveManager(const std::vector<TrackFormatRow>& rows)
{
    for (const TrackFormatRow& row : rows) {
        if (row.makeSaver)
            m_savers[row.type] = row.makeSaver();
    }
}

SaveManager::~SaveManager() = default;

TrackSaverI* SaveManager::GetTrackSaver(TrackFileType type) const
{
    const auto found = m_savers.find(type);
    return found == m_savers.end() ? nullptr : found->second.get();
}
