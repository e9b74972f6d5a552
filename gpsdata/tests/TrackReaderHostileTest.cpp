// Every reader of the GPS data library meets the same hostile files: cuts of a good file at
// every length, UTF-16 and broken UTF-8, numbers that fit no double in every field, a 200 MB
// line, and XML nested 100,000 deep. Each read must keep the contract of TrackReadContract.h.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "TrackReadContract.h"
#include "core/String.h"
#include "gps/tests/NmeaTestLines.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/KmlTrackReader.h"
#include "gpsdata/NmeaTrackReader.h"
#include "gpsdata/OziTrackReader.h"
#include "testsupport/ChildRun.h"
#include "testsupport/HostileText.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

using Fields = std::map<std::string, std::string>;
using NmeaTestLines::WithChecksum;

// More than the size limit of the XML readers, so that they refuse the file, while the line
// readers have to get past the line.
const long long LONG_LINE_BYTES = 200LL * 1024 * 1024;
// A reader that held the whole line would fail there instead of pressing the machine.
const long long CHILD_ADDRESS_SPACE_GROWTH = 512LL * 1024 * 1024;

using HostileText::Substitute;

// One reader's material: a maker of a small file of two points, the first from field texts.
struct Format
{
    const char* name;
    // Makes a new reader for each read, so that nothing left over from one hostile file can affect
    // the next.
    std::function<std::unique_ptr<TrackReader>()> makeReader;
    TrackFormat format;
    // The keys are the names between the @ signs in the text that make fills in, so a new field
    // needs both. The values give a file that loads with two valid points.
    Fields good;
    std::function<std::string(const Fields&)> make;
    // True for the readers that work line by line. It decides whether the nested XML variants
    // apply and what the 200 MB line must lead to.
    bool lines;
};

// The second point of each file is fixed text. When a test spoils a field of the first, the second
// shows whether the reader carried on.
std::vector<Format> Formats()
{
    const Fields nmea = {{"LAT", "4914.9670"},
                         {"LON", "00651.2080"},
                         {"ELE", "199"},
                         {"TIME", "152224.00"},
                         {"DATE", "120508"}};
    return {
        {"gpx",
         [] { return std::make_unique<GpxTrackReader>(); },
         TrackFormats::GpxXml(),
         {{"LAT", "48.1"}, {"LON", "11.5"}, {"ELE", "520.25"}, {"TIME", "2024-05-01T06:00:00Z"}},
         [](const Fields& f) {
             return Substitute(
                 "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n"
                 "<trkpt lat=\"@LAT@\" lon=\"@LON@\"><ele>@ELE@</ele><time>@TIME@</time></trkpt>\n"
                 "<trkpt lat=\"48.2\" lon=\"11.6\"><time>2024-05-01T06:00:05Z</time></trkpt>\n"
                 "</trkseg></trk></gpx>\n",
                 f);
         },
         false},
        {"kml",
         [] { return std::make_unique<KmlTrackReader>(); },
         TrackFormats::GoogleEarth(),
         {{"LAT", "48.1"}, {"LON", "11.5"}, {"ELE", "520.25"}, {"TIME", "2024-05-01T06:00:00Z"}},
         [](const Fields& f) {
             return Substitute(
                 "<?xml version=\"1.0\"?>\n<kml><Document><name>n</name>\n"
                 "<Placemark><TimeStamp><when>@TIME@</when></TimeStamp>"
                 "<Point><coordinates>@LON@,@LAT@,@ELE@</coordinates></Point></Placemark>\n"
                 "<Placemark><Point><coordinates>11.6,48.2,5</coordinates></Point></Placemark>\n"
                 "</Document></kml>\n",
                 f);
         },
         false},
        {"pmgntrk", [] { return std::make_unique<NmeaTrackReader>(); }, TrackFormats::MagellanSd(),
         nmea,
         [](const Fields& f) {
             // The checksum is computed after the fields are filled in. Otherwise a hostile text
             // would fail the checksum and never reach the code that parses the number.
             return WithChecksum(
                        Substitute("PMGNTRK,@LAT@,N,@LON@,E,@ELE@,M,@TIME@,A,,@DATE@", f)) +
                    WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152225.00,A,,120508");
         },
         true},
        {"gprmc", [] { return std::make_unique<NmeaTrackReader>(); }, TrackFormats::Nmea(), nmea,
         [](const Fields& f) {
             // An RMC sentence has no altitude, so the ELE text goes into the course field after
             // the speed, which has to withstand the same texts.
             return WithChecksum(
                        Substitute("GPRMC,@TIME@,A,@LAT@,N,@LON@,E,0.1,@ELE@,@DATE@,,,A", f)) +
                    WithChecksum("GPRMC,152225.00,A,4914.9670,N,00651.2080,E,0.1,1,120508,,,A");
         },
         true},
        {"ozi",
         [] { return std::make_unique<OziTrackReader>(); },
         TrackFormats::OziExplorer(),
         {{"LAT", "52.36341"}, {"LON", "4.893351"}, {"ELE", "100.0"}, {"DAYS", "38932.6534722"}},
         [](const Fields& f) {
             // Six header lines come before the data. The day numbers of the two points differ by
             // 0.0001158, which is about 10 seconds, like the clock texts at the line ends.
             return "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n"
                    "Reserved 3\r\n0,2,255,Track,0,0,2,8421376\r\n2\r\n" +
                    Substitute("@LAT@,@LON@,0,@ELE@,@DAYS@,03-Aug-06,3:40:60 PM\r\n", f) +
                    "52.36351,4.893451,0,-777,38932.6535880,03-Aug-06,3:41:10 PM\r\n";
         },
         true},
    };
}

// Overwrites the same file on each call and reports a breach without stopping, so one run shows
// each failing variant under its label.
ContractedRead ReadText(const Format& format, const std::string& folder, const std::string& content,
                        const std::string& what)
{
    const std::string path = folder + "/input";
    TestFiles::Write(path, content);
    const std::unique_ptr<TrackReader> reader = format.makeReader();
    ContractedRead read = ReadUnderContract(*reader, format.format, String::Utf8ToWide(path));
    EXPECT_EQ(read.breach, "") << format.name << " " << what;
    return read;
}

TEST(TrackReaderHostile, FileCutAtEveryLength)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const std::string good = format.make(format.good);
        const ContractedRead whole = ReadText(format, folder, good, "whole");
        EXPECT_EQ(whole.status, TrackConvTask::DONE) << format.name;
        // Shows first that the uncut file is good; without that the cuts below could pass with a
        // reader that rejects everything.
        EXPECT_EQ(whole.validPoints, 2u) << format.name;
        // A cut file may load in part or fail, and both are fine: ReadText asks for the contract
        // alone. Length 0 is the empty file.
        for (size_t length = 0; length < good.size(); ++length)
            ReadText(format, folder, good.substr(0, length), "cut at " + std::to_string(length));
    }
}

TEST(TrackReaderHostile, Utf16BrokenUtf8AndDeepNesting)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const std::string good = format.make(format.good);
        // Variants are derived from the good file, so a reader meets familiar content in a wrong
        // encoding. The deep nesting is added for the XML formats alone.
        std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(good);
        for (const auto& more :
             {HostileText::InvalidUtf8Variants(good),
              format.lines ? std::vector<HostileText::Variant>() : HostileText::DeepXmlVariants()})
            variants.insert(variants.end(), more.begin(), more.end());
        for (const HostileText::Variant& variant : variants)
            ReadText(format, folder, variant.content, variant.name);
    }
}

TEST(TrackReaderHostile, NumbersThatDoNotFitInEveryField)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        for (const auto& field : format.good) {
            // Only a bad latitude or longitude has to cost the point its validity. A bad altitude
            // or time may leave a valid point without that value.
            const bool position = field.first == "LAT" || field.first == "LON";
            for (const std::string& token : HostileText::NoNumberTokens()) {
                // Leaves the loop over the tokens, not the one over the fields: the number texts
                // further down are still tried on altitude and time.
                if (!position)
                    break;
                Fields fields = format.good;
                fields[field.first] = token;
                const ContractedRead read =
                    ReadText(format, folder, format.make(fields), field.first + "=" + token);
                // The untouched second point may still be valid, so one valid point is allowed and
                // two mean that the bad token was taken for a position.
                EXPECT_LT(read.validPoints, 2u)
                    << format.name << " " << field.first << "=" << token << " made a position";
            }
            for (const std::string& text : HostileText::NumberFieldTexts(field.second)) {
                Fields fields = format.good;
                fields[field.first] = text;
                ReadText(format, folder, format.make(fields), field.first + "=" + text);
            }
        }
    }
}

// A read in a child process whose memory stays bounded: its status and point count.
ChildRun ReadInChild(const Format& format, const std::string& path)
{
    // The child hands back plain numbers, so the caller finds the status at index 0 and the point
    // count at index 1.
    return RunInChild(
        [&] {
            const std::unique_ptr<TrackReader> reader = format.makeReader();
            const ContractedRead read =
                ReadUnderContract(*reader, format.format, String::Utf8ToWide(path));
            EXPECT_EQ(read.breach, "") << format.name << " long line";
            return std::vector<long>{read.status, static_cast<long>(read.points)};
        },
        CHILD_ADDRESS_SPACE_GROWTH);
}

// A good file, then a 200 MB line that starts like a record: the good points load and memory
// stays bounded. The line is a hole in the file, so it costs no disk. The XML readers refuse
// the size at once.
TEST(TrackReaderHostile, LineOf200Megabytes)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const std::string good = format.make(format.good);
        const std::string path = folder + "/long";
        // The first line of the good file is repeated without its LF, so the zero bytes of the
        // hole continue that line instead of starting a new one.
        TestFiles::WriteSparse(path, good + good.substr(0, good.find('\n')), LONG_LINE_BYTES);
        const ChildRun read = ReadInChild(format, path);
        // The next format writes its own file to the same path.
        std::remove(path.c_str());
        if (format.lines) {
            EXPECT_EQ(read.results[0], TrackConvTask::DONE) << format.name;
            // The two points before the long line are kept and the line itself adds none.
            EXPECT_EQ(read.results[1], 2) << format.name;
        } else {
            EXPECT_EQ(read.results[0], TrackConvTask::FILE_TOO_LARGE) << format.name;
        }
        // The sanitizer keeps freed memory in quarantine, so its peak says nothing here.
        if (!BuiltWithSanitizer()) {
            // The limit is less than a third of the line, so a reader that collected it in memory
            // would go over.
            EXPECT_LT(read.growthMb, 64) << format.name;
        }
    }
}

}  // namespace
