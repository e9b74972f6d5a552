/*
 * Holds the text reader of points against TinyXML in three ways: by many generated points, by
 * texts it has to refuse whole, and by one text whose children, texts and attributes are looked up
 * one by one. The generated points show that the readings agree, the fixed texts where the line
 * between them runs.
 */
#include <gtest/gtest.h>

#include "GpxPointCheck.h"
#include "trackio/GpxPointText.h"

// The stream parser reads most points straight from their text; whatever it reads so must come
// out as the TinyXML element of the same text gives it, and whatever it cannot read exactly is
// left to TinyXML.
TEST(GpxPointText, GeneratedPointsReadAsTheirTinyXmlElementsDo)
{
    // The fixed seed gives the same points on each run with the same build, so a failure can be
    // repeated.
    std::mt19937 random(39);
    size_t readAsText = 0;
    const size_t count = 20000;
    for (size_t i = 0; i < count; ++i) {
        const std::string text = GpxPointCheck::Generate(random);
        bool read = false;
        const std::string difference = GpxPointCheck::Compare(GpxPointCheck::Reader(), text, read);
        // Stops at the first difference and prints the text that caused it.
        ASSERT_EQ(difference, "") << text;
        readAsText += read ? 1 : 0;
    }
    // Without this the test would pass with every point left to TinyXML.
    EXPECT_GT(readAsText, count / 10);
}

TEST(GpxPointText, LeavesToTinyXmlWhatItCannotReadAsTinyXmlDoes)
{
    // Each text has one thing that makes Parse return false, such as an entity, a byte beyond
    // ASCII, a blank in an end tag or after the element, or seventeen attributes on one element.
    const char* const texts[] = {
        "<trkpt lat=\"1\" lon=\"2\"><name>A &amp; B</name></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele><!-- c -->3</ele></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele><![CDATA[3]]></ele></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><?pi x?></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><name>\xC3\xA9</name></trkpt>",
        "<trkpt lat=\"1\" lat=\"2\" lon=\"3\"/>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>\v3</ele></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>3</ele ></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>3</ele></trkpt> ",
        "<trkpt lat=\"1\" lon=\"2\"><ele>3</elevation></trkpt>",
        "<trkpt lat=1 lon=\"2\"/>",
        "<trkpt lat=\"1\" lon=\"2\">",
        "<trkpt a0=\"\" a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" "
        "b0=\"\" b1=\"\" b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\"/>",
        "",
    };
    for (const char* text : texts) {
        GpxPointText point;
        // The end is passed as a pointer, without the closing zero; for the empty text both
        // pointers are equal.
        EXPECT_FALSE(point.Parse(text, text + std::char_traits<char>::length(text))) << text;
    }
}

TEST(GpxPointText, FindsChildrenTextsAndAttributesAsTinyXmlDoes)
{
    // Blanks, a repeated child, an empty one and text around a child are all in one point, so that
    // each lookup below has something to get wrong.
    const std::string text =
        "<trkpt lon='2' lat=\"1\">\n <ele> 3 </ele><ele>4</ele><time/><name><x/>n</name>"
        "<desc>d<x/>e</desc><extensions>\t<a:b c=\"5\">6</a:b></extensions></trkpt>";
    GpxPointText point;
    ASSERT_TRUE(point.Parse(text.data(), text.data() + text.size()));
    std::string_view value;
    // Index 0 is the point's own element.
    EXPECT_TRUE(point.Attribute(0, "lat", value) && value == "1");
    EXPECT_TRUE(point.Attribute(0, "lon", value) && value == "2");
    EXPECT_FALSE(point.Attribute(0, "ele", value));
    // The blanks around the value are kept.
    EXPECT_TRUE(point.Text(point.FirstChild(0, "ele"), value) && value == " 3 ");  // the first
    EXPECT_FALSE(point.Text(point.FirstChild(0, "time"), value));
    EXPECT_FALSE(point.Text(point.FirstChild(0, "name"), value));  // an element comes first
    // Only the text before the child counts; the "e" after it is not joined on.
    EXPECT_TRUE(point.Text(point.FirstChild(0, "desc"), value) && value == "d");
    // The name is matched with its prefix, and the tab before the child does not hide it.
    const int inner = point.FirstChild(point.FirstChild(0, "extensions"), "a:b");
    EXPECT_TRUE(point.Attribute(inner, "c", value) && value == "5");
    EXPECT_TRUE(point.Text(inner, value) && value == "6");
    EXPECT_EQ(point.FirstChild(0, "missing"), GpxPointText::NONE);
    // A lookup below a missing parent gives NONE again, so lookups can be nested as above without
    // a check between them.
    EXPECT_EQ(point.FirstChild(GpxPointText::NONE, "ele"), GpxPointText::NONE);
}
