#include "app/document/files/RecentTrackFiles.h"

#include "app/document/bus/FrameTick.h"
#include "core/TnvException.h"

RecentTrackFiles::RecentTrackFiles() : m_tick(ConnectFrameTick([this] { OnTick(); })) {}

// A window closed on the tick after an open still keeps the file in the recent list.
RecentTrackFiles::~RecentTrackFiles()
{
    // At exit the settings may already be gone, and a destructor must not throw.
    try {
        WriteWaiting();
    } catch (TnvException* e) {
        delete e;
    }
}

void RecentTrackFiles::Create(unsigned first, unsigned last, MainFrameI* frame,
                              MruHelper::Callback open)
{
    m_mru = std::make_unique<MruHelper>(first, last, L"Tracks", frame);
    m_mru->SetCallback(std::move(open));
}

void RecentTrackFiles::Add(const std::wstring& path)
{
    if (m_mru)
        m_mru->AddFilename(path);
}

void RecentTrackFiles::AddSoon(const std::wstring& path)
{
    m_waiting.push_back(path);
    m_waited = false;
}

void RecentTrackFiles::Rename(const std::wstring& oldPath, const std::wstring& newPath)
{
    if (!m_mru)
        return;
    m_mru->RemoveFilename(oldPath);
    m_mru->AddFilename(newPath);
}

void RecentTrackFiles::OnTick()
{
    if (m_waiting.empty())
        return;
    if (!m_waited) {
        m_waited = true;
        return;
    }
    WriteWaiting();
}

void RecentTrackFiles::WriteWaiting()
{
    if (m_waiting.empty())
        return;
    std::vector<std::wstring> paths;
    paths.swap(m_waiting);
    if (m_mru)
        m_mru->AddFilenames(paths);
}
