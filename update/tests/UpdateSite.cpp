/*
 * Gives the update tests a local site, a ready Updater and logs of its callbacks. DescribeFiles
 * builds a description from file contents, ManifestXml turns it into the site's XML, and Serve
 * publishes both. The Updater calls the logs on its worker thread while the test reads them on its
 * own, so each log guards its data with a mutex.
 */
#include <gtest/gtest.h>

#include "UpdateSite.h"

#include <filesystem>

#include "core/String.h"
#include "core/TnvHash.h"
#include "core/XmlEscape.h"
#include "testsupport/TestPaths.h"

namespace {

std::string Escaped(const std::wstring& text)
{
    return XmlEscape::Escape(String::WideToUtf8(text), XmlEscape::Context::ElementText);
}

}  // namespace

// Names and the info text are escaped, while the digest is inserted as it stands.
std::string ManifestXml(const UpdateManifest& manifest)
{
    const Version& v = manifest.version;
    std::string xml = "<?xml version=\"1.0\"?>\n<update>\n  <name>" + Escaped(manifest.name) +
                      "</name>\n  <info>" + Escaped(manifest.info) + "</info>\n  <version><major>" +
                      std::to_string(v.GetMajor()) + "</major><minor>" +
                      std::to_string(v.GetMinor()) + "</minor><build>" +
                      std::to_string(v.GetBuild()) + "</build></version>\n  <files>\n";
    for (const UpdateFile& file : manifest.files)
        xml += "    <file size=\"" + std::to_string(file.size) + "\" sha256=\"" + file.sha256 +
               "\">" + XmlEscape::Escape(file.name, XmlEscape::Context::ElementText) + "</file>\n";
    return xml + "  </files>\n</update>\n";
}

// Size and digest are computed from the content, so serving the same content passes verification.
// The version is fixed at 1.12.126, one build above the version the fixture gives its Updater.
UpdateManifest DescribeFiles(const std::vector<std::pair<std::string, std::string>>& files)
{
    UpdateManifest manifest;
    manifest.name = L"Brenvolt 1.12.126";
    manifest.info = L"https://example.org/news";
    manifest.version = Version(1, 12, 126);
    for (const auto& [name, content] : files)
        manifest.files.push_back(
            {name, static_cast<std::int64_t>(content.size()), TnvHash::Sha256(content)});
    return manifest;
}

void EventLog::operator()(Updater::Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
    m_arrived.notify_all();
}

// Hands out events in order of arrival, each once. Two events that came before the first call are
// returned by two calls without waiting. A timeout gives -1, which is no Event value.
int EventLog::Next(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_arrived.wait_for(lock, wait, [this] { return m_events.size() > m_taken; }))
        return -1;
    return m_events[m_taken++];
}

int ProgressLog::operator()(const DownloadTaskInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(info);
    // The answer steers the running download: 1 goes on, 0 waits, -1 aborts.
    return m_answer;
}

std::vector<DownloadTaskInfo> ProgressLog::Seen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the test can inspect it while the worker adds more.
    return m_seen;
}

void ProgressLog::AnswerWith(int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = answer;
}

void ProgressLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
    // Also returns to "go on", so an earlier abort does not affect the next download.
    m_answer = 1;
}

UpdateSiteTest::UpdateSiteTest() : root(TestPaths::MakeTempDir())
{
    // A blank and a quote in the path: the updater must still be started by it.
    params.programFolder = Wide(root + "/my \"program\" folder/");
    params.programName = L"Brenvolt";
    params.downloadFolder = Wide(root + "/data/Update/0123/");
    params.baseAddress = Wide(site.Url("/update/"));
    params.readyFile = params.programFolder + L"Updater.bin";
    params.updaterName = L"BrenvoltUpdater";
    // Only the program folder is created here; the download folder is left missing.
    std::filesystem::create_directories(Local(params.programFolder));
    updater = std::make_unique<Updater>(params);
    // Replaces the version read from the test program's own file, so that 1.12.126 counts as
    // newer.
    updater->SetOwnVersion(Version(1, 12, 125));
    // Passed by reference: a copy would collect events the test never sees. Both logs must
    // therefore outlive the updater's worker.
    updater->SetEventCallback(std::ref(events));
    updater->SetDownloadCallback(std::ref(progress));
}

// Description and contents are separate arguments, so a test can serve files that do not match
// what is described.
void UpdateSiteTest::Serve(const UpdateManifest& manifest,
                           const std::vector<std::pair<std::string, std::string>>& files)
{
    site.Add("/update/manifest.xml", ScriptedHttpServer::Respond(200, ManifestXml(manifest)));
    for (const auto& [name, content] : files) {
        std::string path = "/update/" + name;
        // "/update/Setup 1.run" is registered as "/update/Setup%201.run". The loop ends because
        // the replacement contains no blank.
        for (size_t blank; (blank = path.find(' ')) != std::string::npos;)
            path.replace(blank, 1, "%20");  // as the address is sent
        site.Add(path, ScriptedHttpServer::Respond(200, content));
    }
}

// Returns the download's event, or -1 when none arrives in time. It uses EXPECT because the ASSERT
// macros need a function that returns void.
int UpdateSiteTest::CheckAndDownload()
{
    updater->AsyncCheckUpdates();
    EXPECT_EQ(events.Next(), Updater::CheckFinished);
    EXPECT_TRUE(updater->IsUpdateAvailable());
    updater->AsyncDownloadUpdates();
    return events.Next();
}

std::wstring UpdateSiteTest::Wide(const std::string& text)
{
    return String::Utf8ToWide(text);
}

std::string UpdateSiteTest::Local(const std::wstring& path) const
{
    return String::WideToUtf8(path);
}
