// The digest tool and the program's document agree on every real sample: which files load, how
// many points each holds and the digest of those points. A digest that differs later in the UI
// check then means that the program changed points, not that two ways of loading disagree.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/tests/TracksFileTest.h"
#include "trackbase/TrackDigest.h"

using namespace DocumentFixtures;

namespace {

struct ToolLine
{
    std::string hex;
    int points = 0;
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What one run of the tool printed: its lines by path (a file it could not load has none), the
// other lines it wrote to either stream, and its exit status.
struct ToolRun
{
    std::map<std::string, ToolLine> lines;
    std::string errors;
    int exitCode = -1;
};

ToolRun RunTool(const std::vector<std::string>& paths)
{
    std::string command = BRV_TRACK_DIGEST_TOOL;
    for (const std::string& path : paths)
        command += " " + Quoted(path);
    ToolRun run;
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (!out)
        return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::istringstream line(buffer);
        ToolLine row;
        int valid = 0;
        std::string path;
        line >> row.hex >> row.points >> valid >> std::ws;
        std::getline(line, path);
        if (line && row.hex.size() == 64)
            run.lines[path] = row;
        else
            run.errors += buffer;
    }
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ToolLine DocumentDigest(int fileId)
{
    const TrackDataI& points = TrackTreeHolder::Instance().GetTrack(fileId)->GetTrackDataI();
    TrackDigest digest;
    for (int i = 0; i < points.GetPointCount(); ++i)
        digest.Add(points.GetTrackPoint(i));
    return {digest.Hex(), points.GetPointCount()};
}

}  // namespace

using TrackDigestTool = TracksFileTest;

TEST_F(TrackDigestTool, AgreesWithTheDocumentOnEverySample)
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::SamplesDir()))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    const std::map<std::string, ToolLine> tool = RunTool(paths).lines;
    ASSERT_GE(tool.size(), 5u) << "the tool read too few samples: " << BRV_TRACK_DIGEST_TOOL;

    for (const std::string& path : paths) {
        const int fileId = Open(String::Utf8ToWide(path));
        const auto line = tool.find(path);
        ASSERT_EQ(fileId != 0, line != tool.end()) << path;
        if (fileId == 0)
            continue;
        const ToolLine document = DocumentDigest(fileId);
        EXPECT_EQ(document.points, line->second.points) << path;
        EXPECT_EQ(document.hex, line->second.hex) << path;
        RemoveAndAnnounce({fileId});
    }
}

TEST(TrackDigestToolRun, AFileThatDoesNotLoadIsNamedWithItsReasonAndFailsTheRun)
{
    const std::string missing = TestPaths::MakeTempDir() + "/gone.gpx";
    const std::string sample = TestPaths::Sample("wahoo-element-bolt.gpx");
    const ToolRun run = RunTool({missing, sample});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(missing + ": no such file"), std::string::npos) << run.errors;
    ASSERT_EQ(run.lines.count(sample), 1u) << "a later file is still digested";
    EXPECT_EQ(run.lines.at(sample).points, 1101);
    EXPECT_EQ(RunTool({sample}).exitCode, 0);
}
