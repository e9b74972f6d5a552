#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "commonui/MruHelper.h"

class MainFrameI;

// The recent-file list "Tracks" of the track file commands. The list lives in the settings file,
// which every write syncs to disk: a file that enters the document joins it on the tick after
// the one that merged it, so that that tick stays short; what still waits is written when this
// goes. Before Create there is no list, and what is added is dropped. GUI thread only.
class RecentTrackFiles
{
public:
    // Follows the frame tick from now on.
    RecentTrackFiles();
    ~RecentTrackFiles();
    RecentTrackFiles(const RecentTrackFiles&) = delete;
    RecentTrackFiles& operator=(const RecentTrackFiles&) = delete;

    // Makes the list over the commands first..last, routed through the frame when there is
    // one; a chosen entry goes to open.
    void Create(unsigned first, unsigned last, MainFrameI* frame, MruHelper::Callback open);
    // Null before Create.
    MruHelper* Get() const { return m_mru.get(); }

    void Add(const std::wstring& path);
    // Adds on the tick after the next one.
    void AddSoon(const std::wstring& path);
    void Rename(const std::wstring& oldPath, const std::wstring& newPath);

private:
    // The tick that merged the file calls this too, after the merge: the paths wait for the
    // next.
    void OnTick();
    void WriteWaiting();

    std::unique_ptr<MruHelper> m_mru;
    std::vector<std::wstring> m_waiting;
    bool m_waited = false;
    boost::signals2::scoped_connection m_tick;
};
