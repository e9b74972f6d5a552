/*
 * Makes random point texts and checks that two ways of reading one text agree. A text is put
 * together from the tables of good and odd values, with every draw taken from the caller's
 * generator, so the order of the draws decides the text. The comparison gives the text and its
 * TinyXML element to one GpxPointReader and sets the dumps of the two points against each other.
 * The scans are compared in the same way, on ever shorter pieces of the text. A difference comes
 * back as a message, agreement as an empty string.
 */
#include "GpxPointCheck.h"

#include <algorithm>

#include <tinyxml.h>

#include "TrackDump.h"
#include "core/String.h"
#include "external/tinyxmlhelper/XmlScanner.h"
#include "gpsdata/GpxRecords.h"
#include "trackbase/TrackPoint.h"
#include "trackio/GpxExtensionPrefixes.h"
#include "trackio/GpxPointReader.h"
#include "trackio/GpxPointText.h"

namespace GpxPointCheck {

namespace {

// The point is dumped even when it was skipped, so two readings that both refuse a point must also
// leave the same values in it.
std::string Outcome(bool accepted, const TrackPoint& point)
{
    return (accepted ? "accepted " : "skipped ") + DumpPoint(point);
}

template <size_t N>
const char* Pick(std::mt19937& random, const char* const (&choices)[N])
{
    // Both bounds of the distribution are inclusive, hence N - 1.
    return choices[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

bool OneIn(std::mt19937& random, int n)
{
    // True for the 0 out of 0 to n - 1; n must be at least 1, or the range would be empty.
    return std::uniform_int_distribution<int>(0, n - 1)(random) == 0;
}

// None of these holds a quote, "<" or "&", so each can stand in an attribute of either quoting, or
// as an element's text, without breaking the markup around it.
const char* const NUMBERS[] = {"48.1", " 48.5 ",     "48,1",       "1e2",   "-0",    "0",
                               "",     "nan",        "1e999",      "+5",    ".5",    "5.",
                               "0x10", "47.1234567", "-91",        "180.5", "12abc", "\t7\n",
                               "-1",   "300",        "2147483648", "1 2",   "  ",    "3.0e-3"};
// Besides plain times: a month 13, an hour 24 on a leap day, fractions with offsets either way,
// and a date alone.
const char* const TIMES[] = {"2020-01-02T03:04:05Z",          " 2020-01-02T03:04:05.5+01:00 ",
                             "2020-13-01T00:00:00Z",          "garbage",
                             "2020-02-29T24:00:00Z",          "1970-01-01T00:00:00Z",
                             "2021-05-06T07:08:09.123-02:30", "2021-05-06"};
const char* const FIXES[] = {"2d", "3d", "dgps", "pps", "none", "3D", " 3d", ""};
const char* const SPACES[] = {"", " ", "\n", "\r\n  ", "\t"};

// The text of an element, in the forms a parser may find it.
std::string Content(std::mt19937& random, const std::string& value)
{
    // Seven of the twelve draws disturb the value; 7 to 11 fall to the default and leave it plain.
    switch (std::uniform_int_distribution<int>(0, 11)(random)) {
        case 0:
            return "<!-- c -->" + value;
        case 1:
            return "<![CDATA[" + value + "]]>";
        case 2:
            // "&#53;" is the digit 5, so an element without a value still gets a number, one that
            // shows only once the reference is decoded.
            return value.empty() ? "&#53;" : value + "&amp;";
        case 3:
            return "<x/>" + value;
        case 4:
            // The value stands on both sides of a child, so a reader that joined the two pieces
            // would give another text than one that stops at the child.
            return value + "<x>1</x>" + value;
        case 5:
            return std::string(Pick(random, SPACES)) + value + Pick(random, SPACES);
        case 6:
            return value + "\xC3\xA9";
        default:
            return value;
    }
}

std::string Element(std::mt19937& random, const std::string& name, const std::string& value)
{
    // The value is dropped here: one element in twelve has no content at all.
    if (OneIn(random, 12))
        return "<" + name + "/>";
    return "<" + name + ">" + Content(random, value) + "</" + name + ">";
}

std::string Extensions(std::mt19937& random)
{
    // Reader() declares "ns3" and "other" in its header, but not "gpxtpx" and "tp1", so points
    // come with declared and undeclared prefixes.
    const char* const prefixes[] = {"ns3", "gpxtpx", "tp1", "other"};
    std::string inner;
    // With 0 the element comes out empty, but is still written.
    const int count = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < count; ++i) {
        const std::string p = Pick(random, prefixes);
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                inner += "<brv:gps speed=\"" + std::string(Pick(random, NUMBERS)) + "\" azimuth='" +
                         Pick(random, NUMBERS) + "'/>";
                break;
            case 1:
                inner += OneIn(random, 2) ? "<TBRV speed=\" 7x\"/>" : "<TBV azimuth=\"12\"/>";
                break;
            case 2:
                inner += "<gpxx:TrackPointExtension>" +
                         Element(random, "gpxx:Temperature", Pick(random, NUMBERS)) +
                         "</gpxx:TrackPointExtension>";
                break;
            case 3:
                inner += Element(random, "valid", Pick(random, NUMBERS));
                break;
            default:
                // Two draws of six come here. Parent and children share the one prefix, while each
                // child gets its own number or is left empty.
                inner += "<" + p + ":TrackPointExtension>" +
                         Element(random, p + ":hr", Pick(random, NUMBERS)) +
                         Element(random, p + ":cad", Pick(random, NUMBERS)) +
                         Element(random, p + ":atemp", Pick(random, NUMBERS)) +
                         Element(random, p + ":wtemp", Pick(random, NUMBERS)) + "</" + p +
                         ":TrackPointExtension>";
        }
        inner += Pick(random, SPACES);
    }
    return "<extensions>" + inner + "</extensions>";
}

std::string Child(std::mt19937& random)
{
    // These names share the default below, two draws of six. The draws are independent, so a point
    // may hold the same child twice with different values.
    const char* const numbers[] = {"ele",         "speed",         "course", "sat",
                                   "hdop",        "vdop",          "pdop",   "magvar",
                                   "geoidheight", "ageofdgpsdata", "dgpsid"};
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
            return Element(random, "time", Pick(random, TIMES));
        case 1:
            return Element(random, "fix", Pick(random, FIXES));
        case 2:
            return Extensions(random);
        case 3:
            return Element(random, "name", "n");
        default:
            return Element(random, Pick(random, numbers), Pick(random, NUMBERS));
    }
}

std::string Attribute(std::mt19937& random, const char* name)
{
    // One attribute in three is in single quotes; the same character has to close the value.
    const char quote = OneIn(random, 3) ? '\'' : '"';
    return std::string(" ") + name + Pick(random, SPACES) + "=" + Pick(random, SPACES) + quote +
           Pick(random, NUMBERS) + quote;
}

}  // namespace

const GpxPointReader& Reader()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all points are read with the same prefixes.
    static const GpxPointReader reader = [] {
        Gpx::Header header;
        header.attributes.emplace_back(L"xmlns:ns3",
                                       String::Utf8ToWide(GARMIN_TRACK_POINT_EXTENSION_URI));
        header.attributes.emplace_back(L"xmlns:other",
                                       String::Utf8ToWide(GARMIN_TRACK_POINT_EXTENSION_V2_URI));
        return GpxPointReader(GpxExtensionPrefixes::FromHeader(header));
    }();
    return reader;
}

std::string Compare(const GpxPointReader& reader, const std::string& text, bool& readAsText)
{
    GpxPointText pointText;
    readAsText = pointText.Parse(text.data(), text.data() + text.size());
    // An empty result alone does not mean that the readings agreed; the caller has to look at
    // readAsText as well.
    if (!readAsText)
        return std::string();
    TrackPoint fromText;
    const bool acceptedFromText = reader.ReadPoint(pointText, fromText);
    TiXmlElement element("");
    // Parse returns the position after the element, or null when it fails, so this one test
    // catches both a failure and text left over.
    if (element.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8) != text.c_str() + text.size())
        return "read as text, but TinyXML does not parse it to its end";
    TrackPoint fromElement;
    const bool acceptedFromElement = reader.ReadPoint(&element, fromElement);
    const std::string a = Outcome(acceptedFromText, fromText);
    const std::string b = Outcome(acceptedFromElement, fromElement);
    return a == b ? std::string() : "text: " + a + "\nTinyXML: " + b;
}

std::string CompareScans(const std::string& text, size_t maxDepth, size_t maxNodes)
{
    // Up to 512 bytes every length is tried. A text of 1000 bytes has steps of 15: 1000, 985 and
    // so on down to 10, then 0.
    const size_t step = text.size() <= 512 ? 1 : text.size() / 64;
    // The smaller of the two is taken off because kept is unsigned and would wrap below zero. The
    // loop has no condition of its own: it ends after the empty text has been scanned.
    for (size_t kept = text.size();; kept -= std::min(kept, step)) {
        const char* end = text.data() + kept;
        XmlInputGuard::MarkupCounts fast;
        XmlInputGuard::MarkupCounts general;
        const char* fastAfter = nullptr;
        const char* generalAfter = nullptr;
        const XmlScanner::Result fastResult =
            XmlScanner::Element(text.data(), end, maxDepth, maxNodes, fast, fastAfter);
        const XmlScanner::Result generalResult = XmlScanner::ElementByGeneralScan(
            text.data(), end, maxDepth, maxNodes, general, generalAfter);
        // The end and the counts are compared only for a complete element; for other results the
        // result alone has to match.
        if (fastResult != generalResult ||
            (fastResult == XmlScanner::COMPLETE &&
             (fastAfter != generalAfter || fast.nodes != general.nodes ||
              fast.crowdedAttributes != general.crowdedAttributes))) {
            return "cut at " + std::to_string(kept) + ": result " + std::to_string(fastResult) +
                   " against " + std::to_string(generalResult);
        }
        if (kept == 0)
            return std::string();
    }
}

std::string Generate(std::mt19937& random)
{
    std::string text = "<trkpt";
    // The coordinate drawn here comes first and is always written; the other one is missing from
    // one point in ten.
    const bool latFirst = OneIn(random, 2);
    text += Attribute(random, latFirst ? "lat" : "lon");
    if (OneIn(random, 8))
        text += Attribute(random, "x");
    if (!OneIn(random, 10))
        text += Attribute(random, latFirst ? "lon" : "lat");
    if (OneIn(random, 20))
        text += Attribute(random, "lat");  // repeated: TinyXML refuses the element
    text += Pick(random, SPACES);
    // Returns before any child is added, so one point in ten is an element of attributes alone.
    if (OneIn(random, 10))
        return text + "/>";
    text += ">";
    const int children = std::uniform_int_distribution<int>(0, 7)(random);
    for (int i = 0; i < children; ++i)
        text += std::string(Pick(random, SPACES)) + Child(random);
    return text + Pick(random, SPACES) + "</trkpt>";
}

}  // namespace GpxPointCheck
