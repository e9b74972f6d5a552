#include <string>

#include <gtest/gtest.h>

#include "trackio/GpxSegmentChunker.h"

namespace {

const std::string POINT = "<trkpt lat=\"48.1\" lon=\"11.5\"><ele>500</ele></trkpt>";

}  // namespace

// A chunk ends after the last "</trkpt>" that a point or the segment's end follows.
TEST(GpxSegmentChunker, EndsAChunkAfterTheLastLikelyPointEnd)
{
    const struct
    {
        const char* what;
        std::string bytes;
        size_t end;
    } rows[] = {
        {"points, then the segment's end", POINT + "\n" + POINT + "</trkseg>",
         2 * POINT.size() + 1},
        {"a point that the next one follows", POINT + " \n\t" + POINT, POINT.size()},
        {"an end tag in a comment",
         POINT + "\n<trkpt lat=\"1\" lon=\"2\"><desc><!-- </trkpt> --></desc></trkpt>",
         POINT.size()},
        {"no end tag", "<trkpt lat=\"48.1\" lon=\"11.5\"/>", std::string::npos},
        {"nothing", "", std::string::npos},
    };
    for (const auto& row : rows) {
        GpxSegmentChunker chunker;
        EXPECT_EQ(chunker.FindChunkEnd(row.bytes, 0, 0), row.end) << row.what;
    }
}

// After a chunk comes back irregular the next is cut one byte later at the earliest; after
// several in a row, ever further on.
TEST(GpxSegmentChunker, WaitsLongerAfterEachIrregularChunkInARow)
{
    GpxSegmentChunker chunker;
    EXPECT_FALSE(chunker.Waits(0));
    chunker.AfterReplay(100, 0);
    EXPECT_TRUE(chunker.Waits(100));
    EXPECT_FALSE(chunker.Waits(101));
    chunker.AfterReplay(200, 0);
    EXPECT_TRUE(chunker.Waits(200 + (64 << 10) * 4 - 1));
    EXPECT_FALSE(chunker.Waits(200 + (64 << 10) * 4));
    chunker.AfterReplay(300, 5);  // regular chunks came between: the run starts again
    EXPECT_FALSE(chunker.Waits(301));
}
