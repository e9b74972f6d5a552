// At the point limit, scaled down to what a test can afford: a file of exactly as many points as
// a load holds keeps them in one piece of memory of their size, never in a copy grown from a
// smaller one, and one point more is refused before any point is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "TrackDump.h"
#include "testsupport/ChildRun.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackPoint.h"
#include "trackio/GpxPointPipeline.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/OperationProgress.h"

namespace {

const size_t kLimit = size_t(1) << 20;
const long long kLimitMegabyte = 1 << 20;

// Large points first, tiny ones after: the rate of the file's start promises far fewer points
// than it holds, so a segment sized by it would grow again and again. The large points' bytes
// are a value the reader reads, so that the points keep nothing beside their values.
void WriteTrack(const std::string& path, size_t points)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\"><trk><trkseg>\n";
    const std::string large =
        "<trkpt lat=\"1.5\" lon=\"2.5\"><ele>1." + std::string(400, '0') + "</ele></trkpt>\n";
    const std::string tiny = "<trkpt lat=\"1.5\" lon=\"2.5\"/>\n";
    for (size_t i = 0; i < points; ++i)
        out << (i < points / 10 ? large : tiny);
    out << "</trkseg></trk></gpx>\n";
}

// The highest percent the load reported.
class HighestPercent : public NoOperationProgress
{
public:
    void SetPercent(double percent) override { highest = std::max(highest, percent); }
    double highest = 0;
};

class GpxPointLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_limits = GpxStreamParser::SetLimits({kLimit, GpxStreamParser::MAX_HELD_BYTES});
        // No worker threads: their stacks would take more address space than the test leaves.
        m_workers = GpxPointPipeline::SetWorkerLimit(0);
    }
    void TearDown() override
    {
        GpxStreamParser::SetLimits(m_limits);
        GpxPointPipeline::SetWorkerLimit(m_workers);
    }

    const std::string folder = TestPaths::MakeTempDir();

private:
    GpxStreamParser::Limits m_limits;
    size_t m_workers = 0;
};

// The address space the child may add is the points' and a margin of a quarter of it: a segment
// copied into room grown by a quarter or more would not fit beside the room it leaves.
TEST_F(GpxPointLimitTest, PointsAtTheLimitTakeTheirRoomOnce)
{
    const std::string path = folder + "/limit.gpx";
    WriteTrack(path, kLimit);
    const ChildRun run = RunInChild(
        [&]() -> std::vector<long> {
            const LoadOutcome outcome = LoadGpx(path);
            return {outcome.status, outcome.data->GetPointCount()};
        },
        static_cast<long long>(kLimit * sizeof(TrackPoint)) * 5 / 4 + 8 * kLimitMegabyte);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.results[0], TrackLoaderI::LS_OK);
    EXPECT_EQ(run.results[1], static_cast<long>(kLimit));
}

TEST_F(GpxPointLimitTest, OnePointMoreIsRefusedBeforeAnyIsRead)
{
    const std::string path = folder + "/beyond.gpx";
    WriteTrack(path, kLimit + 1);
    const auto progress = boost::make_shared<HighestPercent>();
    const LoadOutcome outcome = LoadGpx(path, true, progress);
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_NE(outcome.error.find(L"more than " + std::to_wstring(kLimit) + L" track points"),
              std::wstring::npos);
    EXPECT_LE(progress->highest, 5) << "the parse read none of the file";
}

}  // namespace
