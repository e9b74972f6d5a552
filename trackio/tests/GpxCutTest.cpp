// GPX files that end before their document does, as a logger that lost power leaves them: cut
// at every length, or followed by the NUL bytes of blocks never written. The stream reader says
// so, never reading the file whole instead, and keeps every point read whole before the cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "TrackDump.h"
#include "testsupport/TestPaths.h"
#include "trackio/GpxPointPipeline.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/GpxTrackLoader.h"

namespace {

std::string CutPoint(int i)
{
    return "<trkpt lat=\"48." + std::to_string(100 + i) + "\" lon=\"11." + std::to_string(500 + i) +
           "\"><ele>" + std::to_string(500 + i) +
           "</ele><time>2024-05-01T06:" + std::to_string(10 + i % 50) + ":00Z</time></trkpt>\n";
}

// Two tracks of two segments each, with what lies around them: metadata, a waypoint, names,
// comments and extensions between the points.
std::string Document(int pointsPerSegment)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
        "<metadata><name>Ride</name></metadata>\n<wpt lat=\"48\" lon=\"11\"><name>W</name></wpt>\n";
    int i = 0;
    for (int track = 0; track < 2; ++track) {
        text += "<trk><name>T" + std::to_string(track) + "</name>\n";
        for (int segment = 0; segment < 2; ++segment) {
            text += "<trkseg>\n";
            for (int k = 0; k < pointsPerSegment; ++k, ++i)
                text += (k == 1 ? "<!-- a comment -->\n" : "") + CutPoint(i);
            text += "<extensions><x>1</x></extensions></trkseg>\n";
        }
        text += "</trk>\n";
    }
    return text + "</gpx>\n";
}

// The points of the load in document order, one dump each.
std::vector<std::string> Points(const LoadOutcome& outcome)
{
    std::vector<std::string> points;
    for (int id : outcome.SegmentIds()) {
        for (const TrackPoint& point : outcome.data->Get(id)->points)
            points.push_back(DumpPoint(point));
    }
    return points;
}

// The points whose end tag lies wholly before the cut.
size_t WholePointsBefore(const std::string& text, size_t cut)
{
    size_t count = 0;
    for (size_t end = text.find("</trkpt>"); end != std::string::npos && end + 8 <= cut;
         end = text.find("</trkpt>", end + 1))
        ++count;
    return count;
}

// Point by point and in chunks of several sizes; the points are read on the loading thread, as
// threads started for each of the thousands of loads would cost far more than the points.
class GpxCutTest : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override
    {
        m_chunkBytes = GpxStreamParser::SetChunkBytes(GetParam());
        m_workers = GpxPointPipeline::SetWorkerLimit(0);
    }
    void TearDown() override
    {
        GpxStreamParser::SetChunkBytes(m_chunkBytes);
        GpxPointPipeline::SetWorkerLimit(m_workers);
    }

private:
    size_t m_chunkBytes = 0;
    size_t m_workers = 0;
};

TEST_P(GpxCutTest, EveryCutKeepsThePointsBeforeItAndSaysWhy)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/cut.gpx";
    const std::string text = Document(3);
    TestFiles::Write(path, text);
    const LoadOutcome whole = LoadGpx(path);
    ASSERT_EQ(whole.status, TrackLoaderI::LS_OK);
    const std::vector<std::string> all = Points(whole);
    ASSERT_EQ(all.size(), 12u);
    const size_t documentEnd = text.rfind("</gpx>") + 6;
    for (size_t cut = text.find("<gpx"); cut < documentEnd; ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TestFiles::Write(path, text.substr(0, cut));
        const LoadOutcome outcome = LoadGpx(path);
        EXPECT_EQ(outcome.error, GpxTrackLoader::CUT_OFF_REASON);
        const size_t before = WholePointsBefore(text, cut);
        EXPECT_EQ(outcome.status,
                  before > 0 ? TrackLoaderI::LS_CUT_OFF : TrackLoaderI::LS_BAD_FORMAT);
        EXPECT_EQ(Points(outcome), std::vector<std::string>(all.begin(), all.begin() + before));
    }
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, GpxCutTest, ::testing::Values(0, 8, 200));

// Blocks allocated but never written read back as NUL bytes: the document ends where they begin.
// A file of several read blocks, cut inside a point.
TEST(GpxCut, ANulTailIsWhereTheFileEnds)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/tail.gpx";
    const std::string text = Document(4000);
    const size_t cut = text.find("</trkpt>", text.size() * 2 / 3) + 3;
    TestFiles::Write(path, text.substr(0, cut) + std::string(300000, '\0'));
    const LoadOutcome outcome = LoadGpx(path);
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_CUT_OFF);
    EXPECT_EQ(outcome.error, GpxTrackLoader::CUT_OFF_REASON);
    EXPECT_EQ(Points(outcome).size(), WholePointsBefore(text, cut));
    EXPECT_EQ(outcome.SegmentIds().size(), 3u);
}

// What only the stream reads as cut, the whole-document read refuses with its parser's error:
// the loader never falls back to it.
TEST(GpxCut, NeverFallsBackToTheWholeDocument)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/cut.gpx";
    const std::string text = Document(3);
    TestFiles::Write(path, text.substr(0, text.find("</trk>")));
    EXPECT_EQ(LoadGpx(path, false).status, TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_NE(LoadGpx(path, false).error, GpxTrackLoader::CUT_OFF_REASON);
    EXPECT_EQ(LoadGpx(path).status, TrackLoaderI::LS_CUT_OFF);
}

}  // namespace
