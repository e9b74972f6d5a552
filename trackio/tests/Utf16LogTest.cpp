// Logs saved as UTF-16 (a byte order mark, CR LF line ends) are detected and read as the same
// text in UTF-8 is.
#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "testsupport/HostileText.h"
#include "testsupport/TestPaths.h"
#include "trackio/LoadManager.h"
#include "trackio/Utf16Text.h"

namespace {

// Puts '\r' before each '\n' that lacks one, looking at the last character written, so "a\nb\r\n"
// becomes "a\r\nb\r\n". Text that already has CR LF ends comes out unchanged.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

// Six points one second apart. The loop digit is appended as text, so latitudes run from 48.10 to
// 48.15 and longitudes from 11.50 to 11.55.
std::string CsvLog()
{
    std::string text = "time,lat,lon,ele,speed,course\r\n";
    for (int i = 0; i < 6; ++i)
        text += std::to_string(1210000000 + i) + ",48.1" + std::to_string(i) + ",11.5" +
                std::to_string(i) + ",520,3.2,90\r\n";
    return text;
}

// The file name has no extension, so the types the tests expect have to come from the content.
LoadedFile LoadText(const std::string& text)
{
    const std::string path = TestPaths::MakeTempDir() + "/log";
    TestFiles::Write(path, text);
    return LoadTrackFile(path);
}

}  // namespace

TEST(Utf16Logs, LoadAsTheirUtf8Text)
{
    const struct
    {
        const char* name;
        std::string text;
        TrackFileType type;
    } rows[] = {
        {"NMEA", WithCrLf(TestFiles::Read(TestPaths::Sample("nmea-gga-rmc.nmea"))), TFT_NMEA},
        {"$PMGNTRK", TestFiles::Read(TestPaths::Sample("magellandate.log")), TFT_TBV},
        {"CSV", CsvLog(), TFT_CSV},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadedFile utf8 = LoadText(row.text);
        // The UTF-8 load is the yardstick for both UTF-16 loads. If it fails, or finds another
        // type, the comparisons below would mean nothing, so the test stops here.
        ASSERT_EQ(utf8.status, TrackLoaderI::LS_OK);
        ASSERT_EQ(utf8.type, row.type);
        const std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(row.text);
        for (size_t v = 0; v < 2; ++v) {  // little- and big-endian, with a byte order mark
            SCOPED_TRACE(variants[v].name);
            const LoadedFile utf16 = LoadText(variants[v].content);
            ASSERT_EQ(utf16.status, TrackLoaderI::LS_OK);
            EXPECT_EQ(utf16.type, row.type);
            const std::vector<TrackPoint>& expected = utf8.track->points;
            const std::vector<TrackPoint>& points = utf16.track->points;
            // The sizes must agree before the loop, which indexes both lists with the same i.
            ASSERT_EQ(points.size(), expected.size());
            for (size_t i = 0; i < points.size(); ++i) {
                // Compared exactly, without a tolerance: both loads parse the same digits, so the
                // numbers must be the same.
                EXPECT_EQ(points[i].position.x, expected[i].position.x) << i;
                EXPECT_EQ(points[i].position.y, expected[i].position.y) << i;
                EXPECT_EQ(points[i].position.z, expected[i].position.z) << i;
                EXPECT_EQ(points[i].time, expected[i].time) << i;
            }
        }
    }
}

// A surrogate pair or a unit may be cut by any block's end; what cannot be decoded becomes
// U+FFFD.
TEST(Utf16Logs, DecoderTakesBlocksOfAnyLength)
{
    // In UTF-16 the accented letter is one unit and the last symbol, U+1F6B2, is the pair D83D
    // DEB2. The whole text is 10 units, 20 bytes after the mark.
    const std::string text = "$GP \xC3\xA9 \xF0\x9F\x9A\xB2\r\n";
    const std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(text);
    for (size_t v = 0; v < 2; ++v) {  // little- and big-endian, with a byte order mark
        const HostileText::Variant& variant = variants[v];
        const std::string& bytes = variant.content;
        const Utf16Order order = Utf16OrderOfMark(bytes.data(), bytes.size());
        ASSERT_NE(order, Utf16Order::NONE);
        // The pair lies in bytes 12 to 15 after the mark. Blocks of 2 part its halves, blocks of 3
        // and 5 cut inside its second unit, blocks of 4 keep it whole, and blocks of 1 cut
        // everywhere.
        for (size_t block = 1; block <= 5; ++block) {
            // A decoder carries the cut remainder from one call to the next, so each block size
            // starts with a new one.
            Utf16Decoder decoder(order);
            std::string decoded;
            // Starts behind the mark, which has already served to find the order. The last block
            // may be shorter: 20 bytes in blocks of 3 leave 2.
            for (size_t at = Utf16Decoder::MARK_SIZE; at < bytes.size(); at += block)
                decoder.Decode(bytes.data() + at, std::min(block, bytes.size() - at), decoded);
            decoder.Finish(decoded);
            EXPECT_EQ(decoded, text) << variant.name << ", blocks of " << block;
        }
    }
    const struct
    {
        // Built with an explicit length, because a zero byte would otherwise end the string early.
        std::string littleEndian;
        // The expected "A" stands in a literal of its own, since "\xBDA" would be read as one
        // longer hex escape.
        std::string text;
    } broken[] = {
        {std::string("\x3D\xD8", 2), "\xEF\xBF\xBD"},  // a high surrogate at the end
        {std::string("\x00\xDC\x41\x00", 4),
         "\xEF\xBF\xBD"
         "A"},  // a lone low surrogate
        {std::string("\x3D\xD8\x41\x00", 4),
         "\xEF\xBF\xBD"
         "A"},                                     // a high one without its pair
        {std::string("\x41", 1), "\xEF\xBF\xBD"},  // half a unit
    };
    for (const auto& row : broken) {
        Utf16Decoder decoder(Utf16Order::LITTLE);
        std::string decoded;
        decoder.Decode(row.littleEndian.data(), row.littleEndian.size(), decoded);
        // Only here can a trailing high surrogate or half a unit be judged, because until then
        // another block could complete it.
        decoder.Finish(decoded);
        EXPECT_EQ(decoded, row.text);
    }
}

TEST(Utf16Logs, UnknownFormatHasAReason)
{
    const LoadManager manager;
    const std::string folder = TestPaths::MakeTempDir();
    // The same words as plain bytes and as little-endian UTF-16: decoding must not make an unknown
    // text pass for a track.
    for (const std::string& content :
         {std::string("just some text\r\n"),
          HostileText::Utf16Variants("just some text\r\n")[0].content}) {
        TestFiles::Write(folder + "/unknown", content);
        TrackFileType type = TFT_UNKNOWN;
        std::wstring reason;
        EXPECT_EQ(manager.Verify(TestFiles::Wide(folder + "/unknown"), type, reason),
                  TrackLoaderI::LS_BAD_FORMAT);
        // Looks for a part of the reason only, so the text around it may change.
        EXPECT_NE(reason.find(L"no known track format"), std::wstring::npos);
    }
}
