// The count of a GPX file's points before it is read: in all, and per segment past comments and
// CDATA, the same whatever the read blocks cut.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "testsupport/TestPaths.h"
#include "trackio/GpxPointCensus.h"

namespace {

struct CensusRow
{
    const char* text;
    std::vector<size_t> segments;
    size_t total;
};

TEST(GpxPointCensus, CountsStartTagsOfPointsPerSegment)
{
    const CensusRow rows[] = {
        {"<gpx><trk><trkseg><trkpt lat='1' lon='2'/><trkpt\nlat='1'/></trkseg>"
         "<trkseg/><trkseg><trkpt>x</trkpt></trkseg></trk></gpx>",
         {2, 0, 1},
         3},
        // Points in comments and CDATA count in the total, not in their segment's room.
        {"<trkseg><!-- <trkpt lat='1'/> --><![CDATA[<trkpt lat='1'/>]]><trkpt lat='1'/>", {1}, 3},
        // What only looks like a comment to a run through the bytes: the reader reads on.
        {"<?xml ve<![CDATA[rsion='1.0'?><gpx><trk><trkseg><trkpt lat='1'/>", {}, 1},
        {"<trkseg><trkpt lat='1' lon='<!--2'/><trkpt lat='3'/><trkpt lat='4'/>", {1}, 3},
        {"<trkseg><trkpts/><trkpoint/><trksegment/><trkpt", {0 + 1}, 1},
        {"<trkpt lat='1'/><trkseg>", {0}, 1},
        {"<!-- <trkseg><trkpt/> never closed", {}, 1},
        // Counted as the reader decodes it: "+ADw-" is "<" in UTF-7.
        {"<?xml version='1.0' encoding='UTF-7'?><gpx><trkseg>+ADw-trkpt lat='1'/><trkpt/>", {2}, 2},
    };
    for (const CensusRow& row : rows) {
        SCOPED_TRACE(row.text);
        const GpxPointCensus census = GpxPointCensus::OfText(row.text);
        EXPECT_EQ(census.segments, row.segments);
        EXPECT_EQ(census.total, row.total);
        EXPECT_TRUE(census.complete);
    }
}

// Markup straddling the end of a read block, at every offset: the file's count is the text's.
TEST(GpxPointCensus, ReadBlocksCutNothing)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/census.gpx";
    const size_t block = 1 << 20;
    for (const std::string mark :
         {"<trkpt lat='1'/>", "<trkseg>", "<!-- <trkpt/> -->", "<![CDATA[<trkpt/>]]>"}) {
        for (size_t before = block - mark.size() - 1; before <= block + 1; ++before) {
            SCOPED_TRACE(mark + " at " + std::to_string(before));
            const std::string text =
                "<trkseg>" + std::string(before - 8, ' ') + mark + "<trkpt lat='2'/><trkseg>";
            TestFiles::Write(path, text);
            const GpxPointCensus file = GpxPointCensus::Take(TestFiles::Wide(path), 1LL << 40, {});
            const GpxPointCensus whole = GpxPointCensus::OfText(text);
            EXPECT_TRUE(file.complete);
            EXPECT_EQ(file.segments, whole.segments);
            EXPECT_EQ(file.total, whole.total);
        }
    }
    EXPECT_EQ(GpxPointCensus::OfText("<trkseg><trkpt lat='2'/><trkseg><trkpt/>").total, 2u);
}

TEST(GpxPointCensus, ReadsNoFurtherThanItIsToldAndStopsWhenCancelled)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/census.gpx";
    TestFiles::Write(path, "<trkseg><trkpt/><trkpt/><trkpt/>");
    EXPECT_EQ(GpxPointCensus::Take(TestFiles::Wide(path), 16, {}).total, 1u);
    EXPECT_FALSE(GpxPointCensus::Take(TestFiles::Wide(path), 100, [] { return true; }).complete);
    EXPECT_FALSE(GpxPointCensus::Take(TestFiles::Wide(folder + "/none.gpx"), 100, {}).complete);
}

}  // namespace
