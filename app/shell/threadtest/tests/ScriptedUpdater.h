#pragma once

#include <memory>
#include <thread>

#include "download/DownloadTaskInfo.h"
#include "update/Updater.h"

// One report of a download, as the library gives it to the download callback.
inline DownloadTaskInfo TaskState(int state, std::int64_t received = 0, std::int64_t total = 0)
{
    DownloadTaskInfo info;
    info.state = state;
    info.received = received;
    info.total = total;
    return info;
}

// What the scripted update library answers and what it was asked, kept by the test while the
// service owns the double. Fire and Download call back from a thread of their own, as the
// library does.
struct UpdaterScript
{
    bool ready = false;
    bool installs = true;
    bool available = false;
    bool copies = true;
    int files = 2;
    UpdateDesc desc;

    int checks = 0;
    int downloads = 0;
    int installed = 0;
    int cleanups = 0;
    Updater::EventCallback event;
    Updater::DownloadCallback download;

    void Fire(Updater::Event what)
    {
        std::thread([this, what] { event(what); }).join();
    }
    int Download(const DownloadTaskInfo& info)
    {
        int answer = 0;
        std::thread([this, &info, &answer] { answer = download(info); }).join();
        return answer;
    }
};

class ScriptedUpdater : public Updater
{
public:
    explicit ScriptedUpdater(UpdaterScript& script) : m_script(script) {}

    void SetDownloadCallback(DownloadCallback callback) override
    {
        m_script.download = std::move(callback);
    }
    void SetEventCallback(EventCallback callback) override { m_script.event = std::move(callback); }
    bool IsReadyToInstallUpdates() override { return m_script.ready; }
    bool InstallUpdates() override
    {
        ++m_script.installed;
        return m_script.installs;
    }
    void CleanUp() override { ++m_script.cleanups; }
    void AsyncCheckUpdates() override { ++m_script.checks; }
    bool IsUpdateAvailable() override { return m_script.available; }
    bool GetUpdateDesc(UpdateDesc& desc) override
    {
        desc = m_script.desc;
        return true;
    }
    int GetUpdateFilesCount() override { return m_script.files; }
    void AsyncDownloadUpdates() override { ++m_script.downloads; }
    bool CopyUpdateInfo() override
    {
        if (m_script.copies)
            m_script.ready = true;
        return m_script.copies;
    }

private:
    UpdaterScript& m_script;
};

// The factory that puts the double in the service's hands.
inline std::function<std::unique_ptr<Updater>(const UpdaterParams&)> ScriptedFactory(
    UpdaterScript& script)
{
    return [&script](const UpdaterParams&) { return std::make_unique<ScriptedUpdater>(script); };
}
