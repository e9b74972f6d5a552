// Every reader of the format registry meets the same hostile files: cuts of a good file at every
// length, UTF-16 (read as text by the text formats) and broken UTF-8, numbers that do not fit a
// double (1e999, NaN, inf) in every field, a 200 MB line without a line end, and for GPX nesting
// 100,000 deep. Each load must end with a status of the list, a reason for a bad format, and only
// points that lie on the earth at a time of the calendar.

#include <cstdlib>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "ReaderContract.h"
#include "TestFiles.h"
#include "gps/tests/NmeaTestLines.h"
#include "testsupport/ChildRun.h"
#include "testsupport/HostileText.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestPaths.h"
#include "trackio/LoadManager.h"
#include "trackio/TrackFormatRegistry.h"

namespace {

using NmeaTestLines::WithChecksum;
using Fields = std::map<std::string, std::string>;

const long long kLongLineBytes = 200LL * 1024 * 1024;

using HostileText::Substitute;

// One reader's test material: a good file, and a maker of a small file from field texts.
struct Format
{
    TrackFileType type;
    std::string extension;
    std::string goodFile;
    Fields goodFields;
    std::function<std::string(const Fields&)> make;
    bool lines;  // a text format read line by line
};

std::string MakeGpx(const Fields& f)
{
    return Substitute(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
        "<trk><trkseg>\n"
        "<trkpt lat=\"@LAT@\" lon=\"@LON@\"><ele>@ELE@</ele><time>@TIME@</time></trkpt>\n"
        "<trkpt lat=\"48.2\" lon=\"11.6\"><ele>521</ele><time>2024-05-01T06:00:05Z</time></trkpt>\n"
        "</trkseg></trk></gpx>\n",
        f);
}

std::string MakeNmea(const Fields& f)
{
    const std::string rmc = "GPRMC,@TIME@,A,@LAT@,N,@LON@,E,@SPEED@,@COURSE@,@DATE@,,,A";
    const std::string gga = "GPGGA,@TIME@,@LAT@,N,@LON@,E,1,07,@HDOP@,@ELE@,M,-31.4,M,,0000";
    return WithChecksum(Substitute(rmc, f)) + WithChecksum(Substitute(gga, f)) +
           WithChecksum("GPRMC,200642.000,A,3549.4991,N,08650.8239,W,0.00,224.45,050608,,,A") +
           WithChecksum("GPGGA,200642.000,3549.4991,N,08650.8239,W,1,07,1.1,269.9,M,-31.4,M,,0000");
}

std::string MakeTbv(const Fields& f)
{
    return WithChecksum(Substitute("PMGNTRK,@LAT@,N,@LON@,E,@ELE@,M,@TIME@,A,,@DATE@", f)) +
           WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152225.00,A,,120508");
}

std::string MakeCsv(const Fields& f)
{
    return Substitute(
        "time,lat,lon,ele,speed,course\r\n"
        "@TIME@,@LAT@,@LON@,@ELE@,@SPEED@,@COURSE@\r\n"
        "1210000001,48.2,11.6,521,3.2,90\r\n",
        f);
}

std::string MakeFmc(const Fields& f)
{
    return Substitute(
        "id\tx\ty\tdatetime\tspeed\tr_datetime\n"
        "1\t@LON@\t@LAT@\t@TIME@\t@SPEED@\t@TIME2@\n"
        "2\t11.6\t48.2\t1210000001\t36.5\t1210000006\n",
        f);
}

// Raw records are doubles: each field text is read as strtod reads it ("nan", "inf" and
// "1e999" included), so the hostile numbers reach the reader as the bits they stand for.
std::string MakeRaw(const Fields& f)
{
    const auto number = [&f](const char* name) { return std::strtod(f.at(name).c_str(), nullptr); };
    return TestFiles::RawRecord(number("LAT"), number("LON"), number("ELE"), number("DAYS")) +
           TestFiles::RawRecord(48.2, 11.6, 521.0, 45000.5);
}

std::string RawFileOf(int records)
{
    std::string bytes;
    for (int i = 0; i < records; ++i)
        bytes += TestFiles::RawRecord(48.1 + i * 1e-4, 11.5 - i * 1e-4, 520.0 + i,
                                      45000.25 + i / 86400.0);
    return bytes;
}

std::vector<Format> Formats()
{
    const std::string data = BRV_TEST_DATA_DIR;
    std::vector<Format> formats = {
        {TFT_GPX,
         "gpx",
         TestFiles::Read(data + "/golden_small.gpx"),
         {{"LAT", "48.1"}, {"LON", "11.5"}, {"ELE", "520.25"}, {"TIME", "2024-05-01T06:00:00Z"}},
         MakeGpx,
         false},
        {TFT_NMEA,
         "nmea",
         TestFiles::Read(TestPaths::Sample("amod.nmea")),
         {{"LAT", "3549.4991"},
          {"LON", "08650.8239"},
          {"ELE", "269.9"},
          {"TIME", "200641.000"},
          {"DATE", "050608"},
          {"SPEED", "0.00"},
          {"COURSE", "224.45"},
          {"HDOP", "1.1"}},
         MakeNmea,
         true},
        {TFT_TBV,
         "log",
         TestFiles::Read(TestPaths::Sample("magellandate.log")),
         {{"LAT", "4914.9670"},
          {"LON", "00651.2080"},
          {"ELE", "199"},
          {"TIME", "152224.00"},
          {"DATE", "120508"}},
         MakeTbv,
         true},
        {TFT_CSV,
         "csv",
         "",
         {{"TIME", "1210000000"},
          {"LAT", "48.1"},
          {"LON", "11.5"},
          {"ELE", "520"},
          {"SPEED", "3.2"},
          {"COURSE", "90"}},
         MakeCsv,
         true},
        {TFT_FMC,
         "fmc",
         "",
         {{"LON", "11.5"},
          {"LAT", "48.1"},
          {"TIME", "1210000000"},
          {"SPEED", "36.5"},
          {"TIME2", "1210000005"}},
         MakeFmc,
         true},
        {TFT_RAW,
         "raw",
         RawFileOf(4),
         {{"LAT", "48.1"}, {"LON", "11.5"}, {"ELE", "520"}, {"DAYS", "45000.25"}},
         MakeRaw,
         false},
    };
    for (Format& format : formats) {
        if (format.goodFile.empty())
            format.goodFile = format.make(format.goodFields) + format.make(format.goodFields);
    }
    return formats;
}

const Format* FindFormat(const std::vector<Format>& formats, TrackFileType type)
{
    for (const Format& format : formats) {
        if (format.type == type)
            return &format;
    }
    return nullptr;
}

using HostileLoad = ContractedLoad;

// Loads as the program does once the user picked the type, and checks the reader's contract.
HostileLoad LoadAs(TrackFileType type, const std::string& path, const std::string& what)
{
    static const LoadManager manager;
    const HostileLoad loaded = LoadAsPicked(manager, type, TestFiles::Wide(path));
    EXPECT_EQ(loaded.breach, "") << what;
    if (loaded.points > 0) {
        EXPECT_TRUE(loaded.status == TrackLoaderI::LS_OK ||
                    loaded.status == TrackLoaderI::LS_CUT_OFF)
            << what << ": points without success";
    }
    return loaded;
}

HostileLoad LoadText(const Format& format, const std::string& folder, const std::string& content,
                     const std::string& what)
{
    const std::string path = folder + "/input." + format.extension;
    TestFiles::Write(path, content);
    return LoadAs(format.type, path, format.extension + " " + what);
}

// Every registered reader must have its material here, so a new format cannot skip the test.
TEST(TrackLoaderHostile, EveryRegisteredReaderHasItsMaterial)
{
    const std::vector<Format> formats = Formats();
    for (const TrackFormatRow& row : TrackFormatRows()) {
        if (row.makeLoader) {
            EXPECT_NE(FindFormat(formats, row.type), nullptr) << "type " << row.type;
        }
    }
}

TEST(TrackLoaderHostile, FileCutAtEveryLength)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const HostileLoad whole = LoadText(format, folder, format.goodFile, "whole");
        EXPECT_EQ(whole.status, TrackLoaderI::LS_OK) << format.extension;
        EXPECT_GT(whole.points, 0u) << format.extension;
        for (size_t length = 0; length < format.goodFile.size(); ++length)
            LoadText(format, folder, format.goodFile.substr(0, length),
                     "cut at " + std::to_string(length));
    }
}

TEST(TrackLoaderHostile, Utf16AndBrokenUtf8)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const size_t points = LoadText(format, folder, format.goodFile, "good").points;
        std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(format.goodFile);
        const auto broken = HostileText::InvalidUtf8Variants(format.goodFile);
        variants.insert(variants.end(), broken.begin(), broken.end());
        for (const HostileText::Variant& variant : variants) {
            const HostileLoad loaded = LoadText(format, folder, variant.content, variant.name);
            // Text formats read a UTF-16 file with a byte order mark as its text.
            if (format.lines && variant.name.find("with mark") != std::string::npos) {
                EXPECT_EQ(loaded.points, points) << format.extension << " " << variant.name;
            }
        }
    }
}

TEST(TrackLoaderHostile, NumbersThatDoNotFitInEveryField)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const size_t goodPoints =
            LoadText(format, folder, format.make(format.goodFields), "good").points;
        EXPECT_EQ(goodPoints, 2u) << format.extension;
        for (const auto& field : format.goodFields) {
            // Raw fields are doubles already: there a text stands for the bits strtod makes.
            const bool position =
                (field.first == "LAT" || field.first == "LON") && format.type != TFT_RAW;
            for (const std::string& token : HostileText::NoNumberTokens()) {
                if (!position)
                    break;
                Fields fields = format.goodFields;
                fields[field.first] = token;
                const HostileLoad loaded =
                    LoadText(format, folder, format.make(fields), field.first + "=" + token);
                EXPECT_LT(loaded.points, goodPoints) << format.extension << " " << field.first
                                                     << "=" << token << " gave a point somewhere";
            }
            for (const std::string& text : HostileText::NumberFieldTexts(field.second)) {
                Fields fields = format.goodFields;
                fields[field.first] = text;
                LoadText(format, folder, format.make(fields), field.first + "=" + text);
            }
        }
    }
}

// A load in a child process; its peak memory beyond what the parent already held, in MB.
struct ChildLoad
{
    HostileLoad loaded;
    long growthMb = 0;
};

// The child may grow its address space by this much; a reader that held the whole line fails
// there instead of pressing the machine.
const long long kChildAddressSpaceGrowth = 512LL * 1024 * 1024;

ChildLoad LoadInChild(const Format& format, const std::string& path)
{
    const ChildRun run = RunInChild(
        [&] {
            const HostileLoad loaded = LoadAs(format.type, path, format.extension + " long line");
            return std::vector<long>{loaded.status, static_cast<long>(loaded.points)};
        },
        kChildAddressSpaceGrowth);
    EXPECT_TRUE(run.ok) << format.extension;
    ChildLoad load;
    load.loaded.status = static_cast<TrackLoaderI::LoadStatus>(run.results[0]);
    load.loaded.points = static_cast<size_t>(run.results[1]);
    load.growthMb = run.growthMb;
    return load;
}

// A good point, then a 200 MB line that starts like a record: the good point loads, memory stays
// bounded, and the line is no point. The tail of the line is a hole in the file, so it costs no
// disk. GPX exceeds its size limit; raw reads it as records of zeros, which lie before 2000.
TEST(TrackLoaderHostile, LineOf200MegabytesWithoutLineEnd)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const Format& format : Formats()) {
        const std::string good = format.make(format.goodFields);
        const std::string path = folder + "/long." + format.extension;
        const std::string head = format.lines ? good + good.substr(0, good.find('\n')) : "";
        TestFiles::WriteSparse(path, head, kLongLineBytes);
        const ChildLoad load = LoadInChild(format, path);
        std::remove(path.c_str());
        if (format.lines) {
            EXPECT_EQ(load.loaded.status, TrackLoaderI::LS_OK) << format.extension;
            EXPECT_GT(load.loaded.points, 0u) << format.extension;
        } else {
            EXPECT_NE(load.loaded.status, TrackLoaderI::LS_OK) << format.extension;
        }
        // The sanitizer keeps freed memory in quarantine, so its peak says nothing here.
        if (!BuiltWithSanitizer()) {
            EXPECT_LT(load.growthMb, 64) << format.extension << ": peak grew by MB";
        }
    }
}

TEST(TrackLoaderHostile, GpxNested100000Deep)
{
    const std::vector<Format> formats = Formats();
    const Format& gpx = *FindFormat(formats, TFT_GPX);
    const std::string folder = TestPaths::MakeTempDir();
    for (const HostileText::Variant& variant : HostileText::DeepXmlVariants())
        LoadText(gpx, folder, variant.content, variant.name);
}

// The raw log has no header: its record count is its size in whole records. A short tail is
// left out and named; the whole records before it still load.
TEST(TrackLoaderHostile, RawLogWithAShortLastRecord)
{
    const std::vector<Format> formats = Formats();
    const Format& raw = *FindFormat(formats, TFT_RAW);
    const std::string folder = TestPaths::MakeTempDir();
    const std::string file = RawFileOf(4);
    for (size_t cut : {1, 8, 31}) {
        const HostileLoad loaded = LoadText(raw, folder, file.substr(0, file.size() - cut),
                                            "short by " + std::to_string(cut));
        EXPECT_EQ(loaded.status, TrackLoaderI::LS_OK);
        EXPECT_EQ(loaded.points, 3u);
    }
}

// Files that once broke a reader, kept as they were found or made small: each loads within the
// contract, keeps only its sound points, and fails with a clear status where it must.
TEST(TrackLoaderHostile, KeptFilesThatOnceBrokeAReader)
{
    const auto OK = TrackLoaderI::LS_OK;
    const auto NO_TRACK = TrackLoaderI::LS_NO_TRACK;
    const auto BAD = TrackLoaderI::LS_BAD_FORMAT;
    const struct
    {
        const char* file;
        TrackFileType type;
        TrackLoaderI::LoadStatus status;
        size_t points;
    } rows[] = {
        {"fmc-position-off-the-earth.fmc", TFT_FMC, OK, 1},
        {"tbv-position-off-the-earth.log", TFT_TBV, OK, 1},
        {"gpx-off-the-earth-and-time-out-of-range.gpx", TFT_GPX, OK, 4},
        {"csv-numbers-that-fit-no-double.csv", TFT_CSV, OK, 1},
        // The RMC whose time is no time is left out: it gives the epoch before it, which has
        // no position of its own, none.
        {"nmea-numbers-that-fit-no-double.nmea", TFT_NMEA, OK, 1},
        {"raw-numbers-that-fit-no-double.raw", TFT_RAW, OK, 2},
        // Epochs closed whatever they hold; undated fixes dated from the epochs around them.
        {"nmea-gga-before-the-first-rmc.nmea", TFT_NMEA, OK, 2},
        {"nmea-gga-at-4-hz-between-rmc-at-1-hz.nmea", TFT_NMEA, OK, 8},
        {"nmea-day-change-to-undated-fixes.nmea", TFT_NMEA, OK, 3},
        {"nmea-gga-only-without-date.nmea", TFT_NMEA, NO_TRACK, 0},
        // UTF-16 text with a byte order mark.
        {"nmea-utf16le.nmea", TFT_NMEA, OK, 2},
        {"nmea-utf16be.nmea", TFT_NMEA, OK, 2},
        {"tbv-utf16le.log", TFT_TBV, OK, 2},
        {"csv-utf16be.csv", TFT_CSV, OK, 5},
        {"gpx-utf16.gpx", TFT_GPX, BAD, 0},
        {"gpx-utf8-byte-order-mark.gpx", TFT_GPX, OK, 1},
        // What would keep the XML parser busy or take its memory is refused.
        {"gpx-1001-attributes-on-a-point.gpx", TFT_GPX, BAD, 0},
        {"gpx-point-of-10001-tags.gpx", TFT_GPX, BAD, 0},
        {"gpx-doctype-with-entities.gpx", TFT_GPX, BAD, 0},
        // "48,1" and "48.1abc" are no number; counts beyond a byte are held or dropped.
        {"gpx-coordinates-with-more-than-a-number.gpx", TFT_GPX, OK, 1},
        {"gpx-heart-rate-and-cadence-beyond-a-byte.gpx", TFT_GPX, OK, 1},
        {"gpx-timeless-point-and-the-last-instant.gpx", TFT_GPX, OK, 2},
    };
    const LoadManager manager;
    for (const auto& row : rows) {
        const std::string path = std::string(BRV_TEST_DATA_DIR) + "/hostile/" + row.file;
        const HostileLoad loaded = LoadAs(row.type, path, row.file);
        EXPECT_EQ(loaded.status, row.status) << row.file;
        EXPECT_EQ(loaded.points, row.points) << row.file;
        // Detection finds the same type, except where hostile numbers spoil the head.
        TrackFileType detected = TFT_UNKNOWN;
        manager.Verify(TestFiles::Wide(path), detected);
        if (row.type != TFT_CSV && row.type != TFT_RAW) {
            EXPECT_EQ(detected, row.type) << row.file;
        }
    }
}

}  // namespace
