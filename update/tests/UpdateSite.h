#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/ScriptedHttpServer.h"
#include "update/UpdateManifest.h"
#include "update/Updater.h"

// The text of a site's description as a site would write it.
std::string ManifestXml(const UpdateManifest& manifest);

// A description of the given files (each served as it stands) for version 1.12.126.
UpdateManifest DescribeFiles(const std::vector<std::pair<std::string, std::string>>& files);

// The events an updater sent, waited for by the test.
class EventLog
{
public:
    void operator()(Updater::Event event);
    // The next event not yet taken; -1 when none comes within the time.
    int Next(std::chrono::milliseconds wait = std::chrono::seconds(20));

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Updater::Event> m_events;
    size_t m_taken = 0;
};

// Every download callback, in order; answers 1 unless told otherwise.
class ProgressLog
{
public:
    int operator()(const DownloadTaskInfo& info);
    std::vector<DownloadTaskInfo> Seen();
    // The answer to every call from now on.
    void AnswerWith(int answer);
    // Forgets the calls and answers 1 again.
    void Clear();

private:
    std::mutex m_mutex;
    std::vector<DownloadTaskInfo> m_seen;
    int m_answer = 1;
};

// A local site, a temporary program folder with a download folder beside it, and an updater of
// version 1.12.125 wired to the logs.
class UpdateSiteTest : public ::testing::Test
{
protected:
    UpdateSiteTest();

    // Serves the description and its files under /update/.
    void Serve(const UpdateManifest& manifest,
               const std::vector<std::pair<std::string, std::string>>& files);
    // Checks and then downloads; the event the download ended with.
    int CheckAndDownload();

    static std::wstring Wide(const std::string& text);
    std::string Local(const std::wstring& path) const;

    ScriptedHttpServer site;
    std::string root;  // the temporary folder holding the others
    UpdaterParams params;
    EventLog events;
    ProgressLog progress;
    std::unique_ptr<Updater> updater;
};
