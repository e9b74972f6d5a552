/*
 * Exercises an updater's check step against a scripted local site and reads the outcome from the
 * event log. Each case puts an answer at the manifest's address, starts the asynchronous check and
 * waits for its event before it looks at the getters, as nothing is settled earlier. Updaters
 * built in the loops share the fixture's log, so an event left untaken in one row would be taken
 * for the next row's.
 */
#include <gtest/gtest.h>

#include "UpdateSite.h"

#include "core/String.h"
#include "core/VersionRecord.h"

// The version the updater finds in its own program when no test sets another.
BRV_VERSION_RECORD(1, 12, 125, 0);

using Server = ScriptedHttpServer;

namespace {

std::string Described(const Version& version)
{
    UpdateManifest manifest = DescribeFiles({{"Setup.run", "installer"}});
    // Only the version changes; the name keeps its 1.12.126, which is why every row below expects
    // the same name.
    manifest.version = version;
    return ManifestXml(manifest);
}

}  // namespace

TEST_F(UpdateSiteTest, ANewerVersionIsOfferedAnEqualOrOlderOneIsNot)
{
    struct Row
    {
        Version version;
        bool offered;
    };
    // 1.11.999 is older than 1.12.125 although its last number is larger: the earlier parts decide
    // first.
    const Row rows[] = {{Version(1, 12, 126), true},
                        {Version(1, 13, 0), true},
                        {Version(1, 12, 125), false},
                        {Version(1, 11, 999), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(String::WideToUtf8(row.version.ToString()));
        site.Add("/update/manifest.xml", Server::Respond(200, Described(row.version)));
        // The program's own version record, not one set by the test.
        Updater own(params);
        // Passed by reference because the log holds a mutex and cannot be copied.
        own.SetEventCallback(std::ref(events));
        own.AsyncCheckUpdates();
        ASSERT_EQ(events.Next(), Updater::CheckFinished);
        EXPECT_EQ(own.IsUpdateAvailable(), row.offered);
        UpdateDesc desc;
        // The description can be read even when its version is not offered.
        ASSERT_TRUE(own.GetUpdateDesc(desc));
        EXPECT_EQ(desc.version, row.version);
        EXPECT_EQ(desc.name, L"Brenvolt 1.12.126");
        EXPECT_EQ(desc.info, L"https://example.org/news");
        EXPECT_EQ(own.GetUpdateFilesCount(), 1);
    }
}

TEST_F(UpdateSiteTest, ABadDescriptionOrNoAnswerFailsTheCheck)
{
    const std::string good = Described(Version(1, 12, 126));
    // A trailing comment keeps the XML well formed, so only the size can be the reason for
    // refusal.
    const std::string oversized = good + "<!--" + std::string(65536, ' ') + "-->";
    // A text that is not found makes replace throw, so a row cannot quietly serve the good
    // description.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Row
    {
        const char* what;
        Server::Script answer;
        std::wstring base;  // empty: the site's
    };
    const Row rows[] = {
        {"broken", Server::Respond(200, good.substr(0, good.size() / 2)), L""},
        {"oversized", Server::Respond(200, oversized), L""},
        {"oversized without length", Server::Respond(200, oversized, false), L""},
        {"../x", Server::Respond(200, replaced(">Setup.run<", ">../x<")), L""},
        {"bad hash", Server::Respond(200, replaced("sha256=\"", "sha256=\"0")), L""},
        {"404", Server::Respond(404, "gone"), L""},
        {"closed port", Server::Respond(200, good), L"http://127.0.0.1:9/update/"},
        {"plain http elsewhere", Server::Respond(200, good), L"http://example.org/update/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        site.Add("/update/manifest.xml", row.answer);
        UpdaterParams where = params;
        if (!row.base.empty())
            where.baseAddress = row.base;
        Updater checker(where);
        checker.SetOwnVersion(Version(1, 12, 125));
        checker.SetEventCallback(std::ref(events));
        checker.AsyncCheckUpdates();
        EXPECT_EQ(events.Next(), Updater::CheckFailed);
        EXPECT_FALSE(checker.IsUpdateAvailable());
        EXPECT_EQ(checker.GetUpdateFilesCount(), 0);
    }
}

TEST_F(UpdateSiteTest, ACallWhileACheckRunsIsIgnored)
{
    // The wait keeps the first check running while the other calls arrive; with an instant answer
    // the second could rightly start a new check.
    site.Add("/update/manifest.xml",
             {Server::Wait(300),
              Server::SendBytes(Server::Head(200, {}) + Described(Version(1, 12, 126)))});
    updater->AsyncCheckUpdates();
    updater->AsyncCheckUpdates();
    updater->AsyncDownloadUpdates();
    EXPECT_EQ(events.Next(), Updater::CheckFinished);
    EXPECT_EQ(events.Next(std::chrono::milliseconds(500)), -1);
    // One request shows that the second call was dropped, not queued.
    EXPECT_EQ(site.Requests().size(), 1u);
}
