/*
 * Runs the readers of GpxParseHelper on short XML strings and compares both the return value and
 * the filled record. XmlTestDocument parses the string and gives out its root, as a handle or as a
 * plain element, and a reader copies what it finds into a record passed by reference or returns
 * it. The handle refers to nodes of the parsed tree, so the document object has to stay alive
 * until the reader is done. Many records are filled with marker values beforehand, because what a
 * failed read leaves alone matters as much as its result. Table rows print their input on failure,
 * which identifies the row.
 */
#include <gtest/gtest.h>

#include "core/TimeConv.h"
#include "gpsdata/GpxParseHelper.h"
#include "gpsdata/tests/XmlTestDocument.h"

using namespace Gpx;

// The version is matched as text, not as a number: "1.0" gives VERSION_1_0, but "1.00" gives
// VERSION_1_1, as does the unknown "2.0". An empty attribute counts the same as a missing one.
TEST(GpxParseHelper, ReadVersion)
{
    const struct
    {
        const char* xml;
        Version version;
    } rows[] = {
        {"<gpx version=\"1.0\"/>", VERSION_1_0}, {"<gpx version=\"1.1\"/>", VERSION_1_1},
        {"<gpx version=\"2.0\"/>", VERSION_1_1}, {"<gpx/>", VERSION_NONE},
        {"<gpx version=\"\"/>", VERSION_NONE},   {"<gpx version=\"1.00\"/>", VERSION_1_1},
    };
    for (const auto& row : rows) {
        XmlTestDocument xml(row.xml);
        EXPECT_EQ(GpxParseHelper::ReadVersion(xml.RootHandle()), row.version) << row.xml;
    }
}

// Attributes without a field of their own go into a list in document order. Their names are
// lower-cased, so xsi:schemaLocation has to be looked up as xsi:schemalocation, while the values
// stay as written.
TEST(GpxParseHelper, ReadHeaderKeepsOtherAttributesInLowerCase)
{
    XmlTestDocument xml(
        "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"c\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"a b\" Version=\"9\"/>");
    Header header;
    ASSERT_TRUE(GpxParseHelper::ReadHeader(xml.RootHandle(), header));
    EXPECT_EQ(header.xmlns, L"http://www.topografix.com/GPX/1/1");
    EXPECT_EQ(header.version, VERSION_1_1);
    EXPECT_EQ(header.creator, L"c");
    // Six attributes go in and three of them fill fields. Version="9" with a capital V neither
    // replaces version 1.1 nor appears in the list, which leaves two entries.
    ASSERT_EQ(header.attributes.size(), 2u);
    EXPECT_EQ(header.attributes[0].first, L"xmlns:xsi");
    EXPECT_EQ(header.attributes[1].first, L"xsi:schemalocation");
    EXPECT_EQ(header.attributes[1].second, L"a b");

    // A null handle has to leave the header as it was, so a caller can keep earlier values when
    // the result is false.
    Header untouched;
    untouched.creator = L"kept";
    EXPECT_FALSE(GpxParseHelper::ReadHeader(TiXmlHandle(nullptr), untouched));
    EXPECT_EQ(untouched.creator, L"kept");
}

// In 1.0 the address is the element's text, split at the first @, so "a@b@c" becomes "a" and
// "b@c". Without an @ nothing is written. "me@" also gives false, yet it has already replaced both
// parts, so a false result doesn't mean the record is unchanged.
TEST(GpxParseHelper, ReadEmail10)
{
    const struct
    {
        const char* text;
        bool result;
        const wchar_t* id;
        const wchar_t* domain;
    } rows[] = {
        {"me@example.org", true, L"me", L"example.org"},
        {"no at sign", false, L"old", L"old.org"},
        {"me@", false, L"me", L""},
        {"a@b@c", true, L"a", L"b@c"},
    };
    for (const auto& row : rows) {
        XmlTestDocument xml(std::string("<email>") + row.text + "</email>");
        // The old values let a row tell an email that was left alone from one that was overwritten
        // with empty text.
        Email email{L"old", L"old.org"};
        EXPECT_EQ(GpxParseHelper::ReadEmail(xml.RootHandle(), email, VERSION_1_0), row.result)
            << row.text;
        EXPECT_EQ(email.id, row.id) << row.text;
        EXPECT_EQ(email.domain, row.domain) << row.text;
    }
}

// In 1.1 the two parts are attributes, and both are needed for a true result.
TEST(GpxParseHelper, ReadEmail11)
{
    XmlTestDocument xml("<email id=\"me\" domain=\"example.org\"/>");
    Email email;
    EXPECT_TRUE(GpxParseHelper::ReadEmail(xml.RootHandle(), email, VERSION_1_1));
    EXPECT_EQ(email.id, L"me");
    EXPECT_EQ(email.domain, L"example.org");
    XmlTestDocument partial("<email id=\"me\"/>");
    // The email still holds example.org from the first read. The result has to be false all the
    // same, since it depends on this element and not on what the record held before.
    EXPECT_FALSE(GpxParseHelper::ReadEmail(partial.RootHandle(), email, VERSION_NONE));
}

// Version 1.0 has a single url with an optional urlname, so it yields one link at most, and a
// urlname alone yields none. Version 1.1 has repeated link elements, and one without href is
// skipped while the ones after it are still read. VERSION_NONE accepts link elements too.
TEST(GpxParseHelper, ReadLinks)
{
    const struct
    {
        const char* xml;
        Version version;
        bool result;
        std::vector<std::wstring> hrefs;
        std::vector<std::wstring> texts;
    } rows[] = {
        {"<p><url>http://a</url></p>", VERSION_1_0, true, {L"http://a"}, {L""}},
        {"<p><url>http://a</url><urlname>A</urlname></p>",
         VERSION_1_0,
         true,
         {L"http://a"},
         {L"A"}},
        {"<p><urlname>A</urlname></p>", VERSION_1_0, false, {}, {}},
        {"<p><link><text>no href</text></link><link href=\"h\"><text>T</text></link></p>",
         VERSION_1_1,
         true,
         {L"h"},
         {L"T"}},
        {"<p><link href=\"1\"/><link href=\"2\"/></p>",
         VERSION_NONE,
         true,
         {L"1", L"2"},
         {L"", L""}},
        {"<p/>", VERSION_1_1, false, {}, {}},
    };
    for (const auto& row : rows) {
        XmlTestDocument xml(row.xml);
        std::vector<Link> links;
        EXPECT_EQ(GpxParseHelper::ReadLinks(xml.RootHandle(), links, row.version), row.result)
            << row.xml;
        // Splitting the links into two plain lists lets one comparison cover count, order and
        // content, and a failure prints the whole list.
        std::vector<std::wstring> hrefs, texts;
        for (const Link& link : links) {
            hrefs.push_back(link.href);
            texts.push_back(link.text);
        }
        EXPECT_EQ(hrefs, row.hrefs) << row.xml;
        EXPECT_EQ(texts, row.texts) << row.xml;
    }
    // Links already in the list count for the 1.1 result.
    XmlTestDocument empty("<p/>");
    std::vector<Link> links{Link{L"", L"", L"x"}};
    // A caller that wants to know whether this element itself has links must therefore pass an
    // empty list.
    EXPECT_TRUE(GpxParseHelper::ReadLinks(empty.RootHandle(), links, VERSION_1_1));
}

// In 1.0 the name and the email are separate children of the element passed in, so the reader gets
// their parent and not the author element.
TEST(GpxParseHelper, ReadPerson10AndCopyright)
{
    XmlTestDocument xml(
        "<gpx version=\"1.0\"><author>Ann</author><email>ann@example.org</email>"
        "<copyright author=\"Ann\"><year>2008</year><license>GPL</license></copyright></gpx>");
    Person person;
    // A 1.0 person is read without a link, and the marker shows that the reader doesn't clear the
    // one already there.
    person.link.href = L"kept";
    EXPECT_TRUE(GpxParseHelper::ReadPerson(xml.RootHandle(), person, VERSION_1_0));
    EXPECT_EQ(person.name, L"Ann");
    EXPECT_EQ(person.email.domain, L"example.org");
    EXPECT_EQ(person.link.href, L"kept");

    Copyright copyright;
    // ReadCopyright, unlike the 1.0 person reader, expects the element itself, so the test steps
    // down to it first.
    EXPECT_TRUE(
        GpxParseHelper::ReadCopyright(xml.RootHandle().FirstChildElement("copyright"), copyright));
    EXPECT_EQ(copyright.year, 2008);
    EXPECT_EQ(copyright.license, L"GPL");
    EXPECT_EQ(copyright.author, L"Ann");
}

// Latitude goes to y and longitude to x, so minlat="-1.5" ends up in min.y. Each missing attribute
// becomes 0, and one attribute is enough to get a box.
TEST(GpxParseHelper, GetBoundsWithOneAttribute)
{
    XmlTestDocument xml("<bounds minlat=\"-1.5\"/>");
    const TAABox2<double> box = GpxParseHelper::GetBounds(xml.RootHandle());
    EXPECT_EQ(box.min.x, 0);
    EXPECT_EQ(box.min.y, -1.5);
    EXPECT_EQ(box.max.x, 0);
    EXPECT_EQ(box.max.y, 0);
}

// A coordinate is one number, locale-free, with nothing but white space around it; anything
// else is no position (0, and ReadMainWptAttr says false).
TEST(GpxParseHelper, NumberAttributesOfAnyShape)
{
    // Some rows are values that strtod would accept at least in part: "12abc", "nan" and "0x10".
    // Numbers out of range are refused at both ends, so "1e999" doesn't become infinity, and
    // "-1e-400" counts as no number instead of being rounded to zero.
    const struct
    {
        const char* value;
        double expected;
        bool number;
    } rows[] = {{"47.5", 47.5, true}, {" -8.25 ", -8.25, true}, {"12abc", 0, false},
                {"abc", 0, false},    {"", 0, false},           {"1e999", 0, false},
                {"47,5", 0, false},   {"48.1 x", 0, false},     {"nan", 0, false},
                {"0x10", 0, false},   {"+3", 3, true},          {"-1e-400", 0, false}};
    for (const auto& row : rows) {
        // The longitude is valid in each row, so the result depends on the latitude alone.
        XmlTestDocument xml(std::string("<wpt lat=\"") + row.value + "\" lon=\"1\"/>");
        Waypoint waypoint;
        EXPECT_EQ(GpxParseHelper::ReadMainWptAttr(xml.RootHandle(), waypoint), row.number)
            << row.value;
        EXPECT_EQ(waypoint.lat, row.expected) << row.value;
    }
}

// The result speaks for the coordinates only. A point without ele and time is still read, with
// height 0, a null time and valid set to true.
TEST(GpxParseHelper, ReadMainWptAttr)
{
    XmlTestDocument plain("<trkpt lat=\"1\" lon=\"2\"/>");
    Waypoint point;
    EXPECT_TRUE(GpxParseHelper::ReadMainWptAttr(plain.RootHandle(), point));
    EXPECT_EQ(point.ele, 0);
    EXPECT_TRUE(point.time.IsNull());
    EXPECT_TRUE(point.valid);

    XmlTestDocument full(
        "<trkpt lat=\"1\" lon=\"2\"><ele>98.5</ele><time>2008-01-27T13:03:24Z</time>"
        "<extensions><valid>0</valid></extensions></trkpt>");
    // A point marked invalid still gives true here. Callers have to look at the valid flag
    // separately, which the 0 inside extensions has switched off.
    EXPECT_TRUE(GpxParseHelper::ReadMainWptAttr(full.RootHandle(), point));
    EXPECT_EQ(point.ele, 98.5);
    EXPECT_EQ(point.time, TimeConv::FromXmlTime("2008-01-27T13:03:24Z"));
    EXPECT_FALSE(point.valid);
}

// The result tells the caller whether the point has anything worth storing in a WptAttributes
// record. Elements ele and time don't count, as ReadMainWptAttr handles them. An unknown fix such
// as "3D" counts as present but stays FIX_NOT_GIVEN, because only the lower-case "3d" matches. An
// empty fix or an hdop that is no number counts as absent.
TEST(GpxParseHelper, ReadWptAttrTellsWhetherAnythingOptionalIsThere)
{
    const struct
    {
        const char* children;
        bool result;
        int fix;
    } rows[] = {
        {"", false, FIX_NOT_GIVEN},
        {"<ele>5</ele><time>2008-01-27T13:03:24Z</time>", false, FIX_NOT_GIVEN},
        {"<fix>3D</fix>", true, FIX_NOT_GIVEN},
        {"<fix>3d</fix>", true, FIX_3D},
        {"<fix>2d</fix>", true, FIX_2D},
        {"<fix>dgps</fix>", true, FIX_DGPS},
        {"<fix>pps</fix>", true, FIX_PPS},
        {"<fix>none</fix>", true, FIX_NONE},
        {"<fix></fix>", false, FIX_NOT_GIVEN},
        {"<sat>8</sat>", true, FIX_NOT_GIVEN},
        {"<hdop>x</hdop>", false, FIX_NOT_GIVEN},
        {"<sym>Flag</sym>", true, FIX_NOT_GIVEN},
        {"<link href=\"h\"/>", true, FIX_NOT_GIVEN},
    };
    for (const auto& row : rows) {
        XmlTestDocument xml(std::string("<trkpt lat=\"1\" lon=\"2\">") + row.children + "</trkpt>");
        WptAttributes attributes;
        // A leftover satellite count must not pass for something read: the first row has no
        // children and still has to give false.
        attributes.sat = 99;
        EXPECT_EQ(GpxParseHelper::ReadWptAttr(xml.RootHandle(), attributes, VERSION_1_1),
                  row.result)
            << row.children;
        EXPECT_EQ(attributes.fix, row.fix) << row.children;
    }
}

// Each text element holds a different letter, so a value that lands in the wrong field shows up.
TEST(GpxParseHelper, ReadWptAttrReadsEveryField)
{
    XmlTestDocument xml(
        "<wpt lat=\"1\" lon=\"2\"><magvar>3.5</magvar><geoidheight>-34.2</geoidheight>"
        "<name>N</name><cmt>C</cmt><desc>D</desc><src>S</src><url>http://u</url>"
        "<urlname>U</urlname><sym>Y</sym><type>T</type><fix>dgps</fix><sat>7</sat>"
        "<hdop>1.6</hdop><vdop>4.5</vdop><pdop>4.9</pdop><ageofdgpsdata>2</ageofdgpsdata>"
        "<dgpsid>12</dgpsid></wpt>");
    WptAttributes a;
    ASSERT_TRUE(GpxParseHelper::ReadWptAttr(xml.RootHandle(), a, VERSION_1_0));
    EXPECT_EQ(a.magvar, 3.5);
    EXPECT_EQ(a.geoidheight, -34.2);
    // Joining the fields checks six of them at once. Here sym is Y and type is T, hence the ending
    // "SYT".
    EXPECT_EQ(a.name + a.cmt + a.desc + a.src + a.sym + a.type, L"NCDSYT");
    ASSERT_EQ(a.links.size(), 1u);
    EXPECT_EQ(a.links[0].href, L"http://u");
    EXPECT_EQ(a.links[0].text, L"U");
    EXPECT_EQ(a.fix, FIX_DGPS);
    EXPECT_EQ(a.sat, 7);
    EXPECT_EQ(a.hdop, 1.6);
    EXPECT_EQ(a.vdop, 4.5);
    EXPECT_EQ(a.pdop, 4.9);
    EXPECT_EQ(a.ageofdgpsdata, 2);
    EXPECT_EQ(a.dgpsid, 12);
}

// The track number is the return value and not part of the attributes. A track without a number
// gives -1, which keeps it apart from a track numbered 0.
TEST(GpxParseHelper, ReadTrackAttr)
{
    XmlTestDocument numbered(
        "<trk><name>N</name><cmt>C</cmt><desc>D</desc><src>S</src><type>T</type>"
        "<number>4</number><link href=\"h\"/></trk>");
    TrackAttributes attributes;
    EXPECT_EQ(GpxParseHelper::ReadTrackAttr(numbered.RootHandle(), attributes, VERSION_1_1), 4);
    EXPECT_EQ(attributes.name + attributes.cmt + attributes.desc + attributes.src + attributes.type,
              L"NCDST");
    EXPECT_EQ(attributes.links.size(), 1u);
    XmlTestDocument plain("<trk/>");
    EXPECT_EQ(GpxParseHelper::ReadTrackAttr(plain.RootHandle(), attributes, VERSION_1_1), -1);
}

// In 1.0 the metadata are direct children of gpx, next to the waypoints and tracks. The reader
// takes the root element as a plain pointer and has to cope with null.
TEST(GpxParseHelper, ReadMetadataByVersion)
{
    XmlTestDocument v10(
        "<gpx version=\"1.0\"><name>N</name><desc>D</desc><author>A</author>"
        "<url>http://u</url><time>2008-01-27T13:03:24Z</time><keywords>K</keywords>"
        "<bounds minlat=\"1\" minlon=\"2\" maxlat=\"3\" maxlon=\"4\"/></gpx>");
    Metadata metadata;
    ASSERT_TRUE(GpxParseHelper::ReadMetadata(v10.Root(), metadata, VERSION_1_0));
    EXPECT_EQ(metadata.name, L"N");
    EXPECT_EQ(metadata.author.name, L"A");
    EXPECT_EQ(metadata.links.size(), 1u);
    EXPECT_EQ(metadata.copyright.year, 0);
    EXPECT_EQ(metadata.keywords, L"K");
    // The bounds change order on the way in: minlon 2 becomes min.x and maxlat 3 becomes max.y.
    EXPECT_EQ(metadata.bounds.min.x, 2);
    EXPECT_EQ(metadata.bounds.max.y, 3);
    EXPECT_FALSE(metadata.time.IsNull());

    Metadata untouched;
    untouched.name = L"kept";
    // In 1.1 a name directly below gpx is not metadata, so the reader finds nothing and leaves the
    // record alone.
    XmlTestDocument v11("<gpx version=\"1.1\"><name>not metadata</name></gpx>");
    EXPECT_FALSE(GpxParseHelper::ReadMetadata(v11.Root(), untouched, VERSION_1_1));
    EXPECT_FALSE(GpxParseHelper::ReadMetadata(nullptr, untouched, VERSION_1_0));
    EXPECT_EQ(untouched.name, L"kept");
}
