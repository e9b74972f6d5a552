#include <gtest/gtest.h>

#include "GpxPointCheck.h"
#include "external/tinyxmlhelper/XmlScanner.h"

namespace {

// Texts that the fast way through an element takes, and texts it must leave to the general
// scan: markup that hides an end tag, markup the scan does not support, crowded and deep
// elements.
const char* const kElements[] = {
    "<trkpt lat=\"1\" lon=\"2\"><ele>3</ele><time>t</time><extensions><a:b><a:c>4</a:c></a:b>"
    "</extensions></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><!-- </trkpt> --><ele>3</ele></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><name><![CDATA[</trkpt>]]></name></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><link href=\"</trkpt>\"/><ele a='</trkpt>'>3</ele></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\" note=\"a > b\"><ele>3 > 2</ele></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><trkpt lat=\"3\" lon=\"4\"></trkpt></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><ele>3</trkpt></ele>",
    "<trkpt lat=\"1\" lon=\"2\"><ele>3</ele ></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\"><?pi </trkpt>?></trkpt>",
    "<trkpt lat=\"1\" lon=\"2\">< ele>3</ele></trkpt>",
    "<trkpt lat=1 lon=\"2\"/>",
    "<trkpt lat = '1'lon=\"2\" />",
    "<trkpt lat=\"1\" lon=\"2\"><x/ ></trkpt>",
    "<trkpt\v lat=\"1\"\f lon=\"2\"><\xC3\xA9l\xC3\xA9>3</\xC3\xA9l\xC3\xA9></trkpt>",
    "<trkpt a0='' a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' b0='' b1='' b2='' b3=''"
    " b4='' b5='' b6=''/>",
    "<trkpt><x a0='' a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' b0='' b1='' b2=''"
    " b3='' b4='' b5=''/></trkpt>",
    "<trkpt><a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q>1</q></p></o></n></m></l></k>"
    "</j></i></h></g></f></e></d></c></b></a></trkpt>",
    "<trkpt><a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p/></o></n></m></l></k></j></i></h>"
    "</g></f></e></d></c></b></a></trkpt>",
    "<trkpt/>",
    "<trkpt>",
    "<",
};

struct Limits
{
    size_t depth;
    size_t nodes;
};

const Limits kLimits[] = {{998, 10000}, {0, 10000}, {1, 10000}, {2, 10000}, {998, 3}, {998, 8}};

}  // namespace

// Whatever the stream parser's fast way through a point finds, and wherever a read block cuts the
// point, it must be what the general scan finds.
TEST(XmlScanner, FastWayFindsWhatTheGeneralScanFinds)
{
    for (const char* text : kElements) {
        for (const Limits& limits : kLimits)
            EXPECT_EQ(GpxPointCheck::CompareScans(text, limits.depth, limits.nodes), "")
                << text << " " << limits.depth << " " << limits.nodes;
    }
    std::mt19937 random(3939);
    for (int i = 0; i < 2000; ++i) {
        const std::string text = GpxPointCheck::Generate(random);
        ASSERT_EQ(GpxPointCheck::CompareScans(text, 998, 10000), "") << text;
    }
}

TEST(XmlScanner, EndTagsInCommentsCdataAndValuesDoNotEndThePoint)
{
    for (const char* text : {kElements[1], kElements[2], kElements[3], kElements[4]}) {
        // Followed by another point, as in a file.
        const std::string points = std::string(text) + "\n<trkpt/>";
        XmlInputGuard::MarkupCounts counts;
        const char* after = nullptr;
        ASSERT_EQ(XmlScanner::Element(points.data(), points.data() + points.size(), 998, 10000,
                                      counts, after),
                  XmlScanner::COMPLETE)
            << text;
        EXPECT_EQ(std::string(points.data(), after), text);
    }
}
