/*
 * Writes GPX documents with LowLevelXmlWriter, reads them back with the GPX loader and compares
 * the texts, so escaping and unescaping are tested as a pair. WriteDocument puts one text into
 * both attributes and element content, since the two have different escaping needs. Texts that XML
 * can carry must return unchanged; control characters it cannot carry must return as replacement
 * characters.
 */
#include <gtest/gtest.h>

#include "core/LowLevelXmlWriter.h"
#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/TestPaths.h"

using namespace Gpx;

namespace {

// Each entry breaks a writer that skips one rule. A literal &amp; must have its ampersand escaped
// again, or it would read back as a bare ampersand. A raw carriage return and newline would be
// read as one newline under XML's line-end rule, so the return needs a character reference.
const std::wstring AWKWARD_NAMES[] = {
    L"Tom & Jerry",
    L"<3",
    L"a > b",
    L"say \"cheese\"",
    L"it's",
    L"&amp; stays literal",
    L"]]> and <!-- -->",
    L"Z\u00fcrich \u65e5\u672c \U0001F6B2",
    L"tab\tand\nnew line",
    L"carriage\r\nreturn",
};

// A document whose creator, metadata name, waypoint name and link and track name are the
// same awkward text.
std::string WriteDocument(const std::wstring& text)
{
    const std::string path = TestPaths::MakeTempDir() + "/roundtrip.gpx";
    LowLevelXmlWriter writer;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(writer.OpenFile(String::Utf8ToWide(path)));
    writer.AddHeader();
    // Attributes have to follow their StartTag before any child is added. EndTag takes no name and
    // closes the innermost open element, so the calls must stay paired.
    writer.StartTag("gpx");
    writer.AddAttribute("version", std::string("1.1"));
    writer.AddAttribute("creator", text);
    writer.StartTag("metadata");
    writer.AddPropertyTag("name", text);
    writer.EndTag();
    writer.StartTag("wpt");
    writer.AddAttribute("lat", std::string("1.5"));
    writer.AddAttribute("lon", std::string("2.5"));
    writer.AddPropertyTag("name", text);
    writer.StartTag("link");
    writer.AddAttribute("href", text);
    // Closes the link; the next call closes the waypoint around it.
    writer.EndTag();
    writer.EndTag();
    writer.StartTag("trk");
    writer.AddPropertyTag("name", text);
    writer.EndTag();
    writer.EndTag();
    EXPECT_TRUE(writer.Close());
    return path;
}

}  // namespace

TEST(XmlWriterRoundTrip, AwkwardTextsReadBackUnchanged)
{
    for (const std::wstring& text : AWKWARD_NAMES) {
        const std::string what = String::WideToUtf8(text);
        const GpxMain document = LoadGpxForTest(WriteDocument(text));
        EXPECT_EQ(document.header.creator, text) << what;
        EXPECT_EQ(document.metadata.name, text) << what;
        // Stops the test here if the waypoint is lost, since the next line indexes the list.
        ASSERT_EQ(document.waypoints.size(), 1u) << what;
        const WptAttributes* attributes = document.waypoints[0].GetAttr();
        ASSERT_NE(attributes, nullptr) << what;
        EXPECT_EQ(attributes->name, text) << what;
        ASSERT_EQ(attributes->links.size(), 1u) << what;
        EXPECT_EQ(attributes->links[0].href, text) << what;
        ASSERT_EQ(document.tracks.size(), 1u) << what;
        EXPECT_EQ(document.tracks[0]->attributes.name, text) << what;
    }
}

// Characters XML cannot carry become U+FFFD; the document stays readable.
TEST(XmlWriterRoundTrip, ControlCharactersKeepTheDocumentReadable)
{
    // The blank after \x1b is needed: a hex escape takes every hex digit that follows, so the e of
    // escape would otherwise join it.
    const GpxMain document = LoadGpxForTest(WriteDocument(L"bell\a and nul-free \x1b escape"));
    EXPECT_EQ(document.metadata.name, L"bell\uFFFD and nul-free \uFFFD escape");
    EXPECT_EQ(document.header.creator, L"bell\uFFFD and nul-free \uFFFD escape");
}
