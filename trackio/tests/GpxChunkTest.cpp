// The stream parser cuts long segments into chunks that workers split into points. Wherever a
// chunk ends and whatever it holds, a load must come out exactly as when the parser reads every
// point alone (chunk size 0): the same result of the parse, status, error text, tree and points.
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "GpxPointCheck.h"
#include "TestFiles.h"
#include "TrackDump.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/OperationProgress.h"

namespace {

// Sets the parser's chunk size for one scope. SetChunkBytes hands back the size it replaces, and
// the destructor puts that back, so a size set for one load does not leak into the next load or
// test.
class ChunkBytes
{
public:
    explicit ChunkBytes(size_t bytes) : m_previous(GpxStreamParser::SetChunkBytes(bytes)) {}
    ~ChunkBytes() { GpxStreamParser::SetChunkBytes(m_previous); }

private:
    size_t m_previous;
};

// Keeps the calling thread, whose CPUs the pipeline counts, on one CPU: no worker, every
// batch processed on the parser's thread.
class OneCpu
{
public:
    OneCpu()
    {
        // The mask as it was must be saved before it is narrowed, since the destructor restores it
        // from here.
        CPU_ZERO(&m_allowed);
        sched_getaffinity(0, sizeof(m_allowed), &m_allowed);
        cpu_set_t one;
        CPU_ZERO(&one);
        // Takes the first CPU the thread may use, not simply CPU 0: a process confined to CPUs 4
        // and 5 gets 4, where asking for 0 would fail and leave the mask as it was.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        // Process id 0 means the calling thread, so threads already running keep their CPUs.
        sched_setaffinity(0, sizeof(one), &one);
    }
    ~OneCpu() { sched_setaffinity(0, sizeof(m_allowed), &m_allowed); }

private:
    cpu_set_t m_allowed;
};

// Everything a streamed load gives, as one text.
std::string Streamed(const std::string& path)
{
    // The file is read twice: first by the parser alone, for the result it returns, then by the
    // loader for status, error text, tree and points. A difference in either reading shows in the
    // one text.
    GpxParsedDocument document;
    NoOperationProgress progress;
    const GpxStreamParser::Result result =
        GpxStreamParser(TestFiles::Wide(path), GpxTrackLoader::MAX_FILE_SIZE, progress)
            .Parse(document);
    const LoadOutcome outcome = LoadGpx(path, true);
    return "parse " + std::to_string(result) + ", status " + std::to_string(outcome.status) + ", " +
           String::WideToUtf8(outcome.error) + "\n" + outcome.DumpTree() + outcome.DumpPoints();
}

// Leaves the gpx element open: whoever uses it appends the tracks and the end tag, or leaves the
// end off for a file cut short.
const std::string kHead =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
    "xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n";

// Latitude and elevation come from i, so a point lost, doubled or out of order changes the dump: i
// = 12 gives lat 47.1012 and ele 12. The text in inside goes between ele and time, so a point
// parsed wrongly there also risks its time.
std::string Point(int i, const std::string& inside = "")
{
    return "<trkpt lat=\"47." + std::to_string(1000 + i) + "\" lon=\"8.1\"><ele>" +
           std::to_string(i) + "</ele>" + inside + "<time>2021-05-06T07:08:09Z</time></trkpt>";
}

// Points from up to from + count - 1, each followed by between, the last one too: Points(30, 15)
// gives 30 to 44.
std::string Points(int from, int count, const std::string& between = "\n")
{
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += Point(i) + between;
    return text;
}

std::string Document(const std::string& segment)
{
    return kHead + "<trk><name>T</name><trkseg>" + segment + "</trkseg></trk></gpx>\n";
}

struct Row
{
    const char* label;
    std::string content;
};

// Segments with what a chunk may hold besides plain points, and what makes a "</trkpt>" that
// ends no point look like one.
std::vector<Row> Rows()
{
    // Each attribute gets a name of its own, a0 to a1000, because XML forbids the same name twice
    // on one element.
    std::string attributes, tags, deep;
    for (int i = 0; i < 1001; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    for (int i = 0; i < 10001; ++i)
        tags += "<a/>";
    // Each pass wraps what is there already, so the result is 1000 elements nested in each other,
    // not side by side.
    for (int i = 0; i < 1000; ++i)
        deep = "<d>" + deep + "</d>";
    // A plain search for the end tag finds these four, though the first is in a comment, the
    // second in CDATA and the others in attribute values, quoted either way.
    const char* const lookalikes[] = {
        "<desc><!-- </trkpt> <trkpt --></desc>", "<name><![CDATA[</trkpt>\n<trkpt]]></name>",
        "<link href=\"</trkpt></trkseg>\"/>", "<desc a='</trkpt>  </trkseg>'>x</desc>"};
    std::string lookalike;
    // Every third point carries a lookalike, the four taking turns: points 0, 3, 6 and 9 get one
    // each and point 12 starts over. The plain points between them let the parser find its way
    // back.
    for (int i = 0; i < 40; ++i)
        lookalike += Point(i, i % 3 == 0 ? lookalikes[i / 3 % 4] : "") + "\n";
    std::string selfClosing;
    // Points 1, 5, 9 and so on have no end tag at all, so counting end tags would miss them.
    for (int i = 0; i < 30; ++i)
        selfClosing += i % 4 == 1 ? "<trkpt lat=\"1\" lon=\"2\"/>" : Point(i);
    // Some rows are sound GPX and others are broken on purpose. No row states its expected
    // outcome, as the test compares each with the load point by point, errors included. The bad
    // part mostly has about 20 good points on either side, so it can fall at the start, middle or
    // end of a chunk. In the last row 1700 bytes end inside the point with index 18.
    return {
        {"one long segment", Document(Points(0, 60))},
        {"segments and tracks",
         kHead + "<trk><trkseg>" + Points(0, 30) + "</trkseg><trkseg>" + Points(30, 1) +
             "</trkseg><trkseg></trkseg><trkseg>" + Points(31, 25) +
             "<extensions><x>1</x></extensions></trkseg></trk><trk><trkseg>\n" + Points(56, 20) +
             "</trkseg></trk></gpx>"},
        {"text between points", Document(Points(0, 20) + "word" + Points(20, 20, " "))},
        {"comment and CDATA between points",
         Document(Points(0, 15) + "<!-- c -->" + Points(15, 15) + "<![CDATA[x]]>" +
                  Points(30, 15))},
        {"element between points", Document(Points(0, 20) + "<foo a=\"1\"/>" + Points(20, 20))},
        {"end tag lookalikes", Document(lookalike)},
        {"self-closing points", Document(selfClosing)},
        {"unusual white space", Document(Points(0, 15, "\v") + Points(15, 15, "\f\r\n"))},
        {"bytes beyond ASCII",
         Document(Points(0, 10) + Point(10, "<name>\xC3\xA9\xE9</name>") + Points(11, 10))},
        {"crowded point",
         Document(Points(0, 20) +
                  Point(20,
                        "<x a0='' a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' "
                        "b0='' b1='' b2='' b3='' b4='' b5='' b6=''/>") +
                  Points(21, 20))},
        {"a point of 1001 attributes", Document(Points(0, 20) + "<trkpt lat=\"1\" lon=\"2\"" +
                                                attributes + "/>" + Points(20, 20))},
        {"a point of 10001 tags", Document(Points(0, 20) + "<trkpt lat=\"1\" lon=\"2\">" + tags +
                                           "</trkpt>" + Points(20, 20))},
        {"a point too deep", Document(Points(0, 20) + Point(20, deep) + Points(21, 20))},
        {"a point TinyXML refuses",
         Document(Points(0, 20) + "<trkpt lat=\"1\" lat=\"2\" lon=\"3\"></trkpt>" +
                  Points(20, 20))},
        {"mismatched end tag",
         Document(Points(0, 20) + "<trkpt lat=\"1\" lon=\"2\"><ele>3</trkpt></ele>" +
                  Points(20, 20))},
        {"cut off in a point", (kHead + "<trk><trkseg>" + Points(0, 30)).substr(0, 1700)},
    };
}

// A plain point is about 85 bytes long, so 8, 20 and 64 are less than one point, 150 ends within
// the second, and 400 and 1500 hold several. 128 << 10 is more than any document of the table.
const size_t kChunkSizes[] = {8, 20, 64, 150, 400, 1500, 128 << 10};

}  // namespace

TEST(GpxChunks, ChunksOfAnySizeLoadAsPointsReadAlone)
{
    const std::string path = TestPaths::MakeTempDir() + "/chunks.gpx";
    for (const Row& row : Rows()) {
        TestFiles::Write(path, row.content);
        // The inner block matters: it ends the chunk size of 0 before the loads in chunks begin,
        // and the text outlives it for the comparisons.
        std::string alone;
        {
            ChunkBytes none(0);
            alone = Streamed(path);
        }
        for (bool oneCpu : {false, true}) {
            // Declared inside the loop, so the thread gets its CPUs back after the second pass and
            // the next row's first pass runs on all of them again.
            std::unique_ptr<OneCpu> cpu(oneCpu ? new OneCpu : nullptr);
            for (size_t bytes : kChunkSizes) {
                ChunkBytes chunks(bytes);
                EXPECT_EQ(Streamed(path), alone) << row.label << ", " << bytes << " bytes, "
                                                 << (oneCpu ? "one CPU" : "all CPUs");
            }
        }
    }
}

TEST(GpxChunks, GeneratedPointsInChunksLoadAsPointsReadAlone)
{
    // A fixed seed gives the same documents on every run, so a failure can be repeated; the
    // message prints the segment.
    std::mt19937 random(3917);
    const std::string path = TestPaths::MakeTempDir() + "/generated.gpx";
    for (int i = 0; i < 40; ++i) {
        std::string segment;
        for (int points = 0; points < 30; ++points)
            segment += GpxPointCheck::Generate(random) + (points % 7 == 6 ? " " : "\n");
        TestFiles::Write(path, Document(segment));
        std::string alone;
        {
            ChunkBytes none(0);
            alone = Streamed(path);
        }
        // The sizes take turns over the 40 documents, so each of the seven is used five or six
        // times without loading every document in every size.
        ChunkBytes chunks(kChunkSizes[i % std::size(kChunkSizes)]);
        EXPECT_EQ(Streamed(path), alone) << segment;
    }
}

TEST(GpxChunks, EveryKeptGpxFileLoadsInChunksAsPointsReadAlone)
{
    const std::string data = BRV_TEST_DATA_DIR;
    for (const std::string& folder :
         {TestPaths::SamplesDir(), data + "/hostile", data + "/../../../fuzz/corpus/gpx"}) {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".gpx")
                paths.push_back(entry.path().string());
        }
        // Without this an empty folder would pass with nothing compared.
        ASSERT_FALSE(paths.empty()) << folder;
        // The order of a directory listing is unspecified; sorted, the files run in the same order
        // everywhere.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            std::string alone;
            {
                ChunkBytes none(0);
                alone = Streamed(path);
            }
            for (size_t bytes : {size_t(64), size_t(700), size_t(128 << 10)}) {
                ChunkBytes chunks(bytes);
                EXPECT_EQ(Streamed(path), alone) << path << ", " << bytes << " bytes";
            }
        }
    }
}

// A file of several read blocks, of many small segments and points whose inner end tag
// lookalikes end chunks early: chunks come back irregular again and again, across the blocks.
TEST(GpxChunks, ManySegmentsAndLookalikesAcrossBlocksLoadAsPointsReadAlone)
{
    std::string content = kHead + "<trk>";
    for (int segment = 0; segment < 4000; ++segment) {
        content += "<trkseg>\n";
        // Segments 0, 50, 100 and so on have 400 points, the others 1 to 9: segment 49 has 1 + 49
        // % 9 = 5.
        const int points = segment % 50 == 0 ? 400 : 1 + segment % 9;
        for (int i = 0; i < points; ++i)
            content += Point(segment + i, i % 97 == 5 ? "<!-- </trkpt>\n<trkpt -->" : "") + "\n";
        content += "</trkseg>";
    }
    content += "</trk></gpx>\n";
    // Guards the purpose of the test: a smaller file might no longer span several read blocks.
    ASSERT_GT(content.size(), 3u << 20);
    const std::string path = TestPaths::MakeTempDir() + "/segments.gpx";
    TestFiles::Write(path, content);
    std::string alone;
    {
        ChunkBytes none(0);
        alone = Streamed(path);
    }
    // A segment of 400 points takes about 35,000 bytes, so 3000 cuts it into many chunks, while
    // 128 << 10 is longer than any segment here.
    for (size_t bytes : {size_t(3000), size_t(128 << 10)}) {
        ChunkBytes chunks(bytes);
        EXPECT_EQ(Streamed(path), alone) << bytes;
    }
}
