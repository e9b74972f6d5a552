/*
 * Checks how a stream of characters is cut into sentences, handed to the registered handlers and
 * published as epochs. Text collects from a "$" to the line feed; a valid sentence goes to the
 * handler for its type or manufacturer, and Parse returns true if that handler set a flag. The
 * character, string and buffer overloads are driven with like input. A half-read line stays in the
 * parser between calls until it is completed or Reset drops it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gps/NmeaHandler.h"
#include "gps/NmeaParser.h"
#include "gps/tests/NmeaTestLines.h"

using NmeaTestLines::WithChecksum;

namespace {

// Stores field 0 as the speed and remembers every sentence it saw.
class RecordingHandler : public NmeaHandler
{
public:
    // Flags of 0 make a handler that accepts a sentence but has nothing to publish.
    RecordingHandler(std::string type, bool proprietary = false, unsigned int flags = 0x80)
        : m_type(std::move(type)), m_proprietary(proprietary), m_flags(flags)
    {}
    std::string GetManufacturerID() const override { return m_proprietary ? "TNL" : ""; }
    std::string GetTalkerID() const override { return "GP"; }
    std::string GetType() const override { return m_type; }
    bool IsProprietary() const override { return m_proprietary; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override
    {
        // Only field 0 is kept, so a test's first field has to tell its sentences apart.
        seen.push_back(sentence[0].ToString());
        data.speed = sentence[0].ToDouble();
        data.flags |= m_flags;
        return true;
    }

    std::vector<std::string> seen;

private:
    std::string m_type;
    bool m_proprietary;
    unsigned int m_flags;
};

// Feeds the text character by character and counts the publications.
int FeedChars(NmeaParser& parser, const std::string& text)
{
    int published = 0;
    for (char c : text)
        published += parser.Parse(c) ? 1 : 0;
    return published;
}

// Feeds the text through the string overload and counts the publications.
int FeedString(NmeaParser& parser, const std::string& text)
{
    int published = 0;
    // Parse moves the position forward and returns at each publication, so the loop calls it again
    // until the text is used up.
    unsigned int position = 0;
    while (position < text.size())
        published += parser.Parse(text, position) ? 1 : 0;
    return published;
}

class NmeaParserTest : public ::testing::Test
{
protected:
    NmeaParserTest() { parser.RegisterHandler(&xyz); }

    // Declared before the parser, so it is built first and destroyed last: the parser holds a
    // plain pointer to it.
    RecordingHandler xyz{"XYZ"};
    NmeaParser parser;
};

}  // namespace

TEST_F(NmeaParserTest, PublishesOnTheLineFeedOfAHandledSentence)
{
    const std::string line = "junk before $GPXYZ,12.5\r\n";
    // Stops one short of the end, so that the line feed alone is left to trigger the publication.
    for (size_t i = 0; i + 1 < line.size(); ++i)
        EXPECT_FALSE(parser.Parse(line[i])) << i;
    EXPECT_TRUE(parser.Parse('\n'));
    EXPECT_EQ(parser.GetData().speed, 12.5);
    EXPECT_EQ(parser.GetData().flags, 0x80u);
    EXPECT_EQ(xyz.seen, std::vector<std::string>{"12.5"});
}

TEST_F(NmeaParserTest, DropsWhatItCannotHandle)
{
    RecordingHandler silent("SIL", false, 0);
    parser.RegisterHandler(&silent);
    const std::string text =
        "$GPABC,1\n"           // no handler
        "$GPSIL,2\n"           // sets no flag
        "$GPXYZ,3*00\n"        // wrong checksum
        "$GPX\n"               // too short
        "$GPXYZ,4$GPXYZ,5\n";  // a second "$" is data
    // Only the last line is published. Its second "$" starts no new sentence, so field 0 is
    // "4$GPXYZ". The silent handler did run, but with no flag set its sentence counts for nothing.
    EXPECT_EQ(FeedChars(parser, text), 1);
    EXPECT_EQ(xyz.seen, std::vector<std::string>{"4$GPXYZ"});
    EXPECT_EQ(silent.seen, std::vector<std::string>{"2"});
}

TEST_F(NmeaParserTest, PublishedEpochCarriesOnlyTheNewBits)
{
    RecordingHandler other("ABC", false, 0x100);
    parser.RegisterHandler(&other);
    // The first sentence is published with 0x80. That bit is gone when the second one arrives,
    // which leaves 0x100 and not 0x180.
    FeedChars(parser, "$GPXYZ,1\n$GPABC,2\n");
    EXPECT_EQ(parser.GetData().flags, 0x100u);
    EXPECT_EQ(parser.GetData().speed, 2.0);  // values stay, only flags are cleared
}

TEST_F(NmeaParserTest, OverlongLineIsSkippedUpToTheNextLineFeed)
{
    // Ten megabytes without a line feed, then a good sentence: memory stays bounded (the
    // skipped run is never stored) and the parser recovers at the next line.
    std::string text = "$GPXYZ,1,";
    text.append(10 * 1024 * 1024, 'x');
    text += "$GPXYZ,2\n$GPXYZ,3\n";
    // The sentence with 2 sits on the same overlong line and is lost with it; only the line feed
    // after it ends the skipping.
    EXPECT_EQ(FeedString(parser, text), 1);
    EXPECT_EQ(xyz.seen, std::vector<std::string>{"3"});
}

TEST_F(NmeaParserTest, LongestLineIsAcceptedOneMoreIsNot)
{
    // The length counts the "$" and the line feed, so 120 means 119 characters and the line feed.
    auto ofLength = [](size_t length, char last) {
        std::string line = "$GPXYZ,7,";
        line.resize(length - 1, last);
        return line + "\n";
    };
    // Both ways of feeding must keep the same limit. The third line shows that the parser has
    // recovered from the one that was too long.
    for (auto feed : {FeedChars, FeedString}) {
        xyz.seen.clear();
        EXPECT_EQ(feed(parser, ofLength(120, 'a')), 1);
        EXPECT_EQ(feed(parser, ofLength(121, 'b')), 0);
        EXPECT_EQ(feed(parser, ofLength(120, 'c')), 1);
        EXPECT_EQ(xyz.seen.size(), 2u);
    }
}

TEST_F(NmeaParserTest, StringOverloadStopsAfterEachPublication)
{
    // The length 27 is given because the text holds a NUL, at which a plain C string would end: 9
    // + 9 + 1 + 8 characters. The line feed makes it 28.
    const std::string text = std::string("$GPXYZ,1\n$GPXYZ,2\n\0$GPXYZ,3", 27) + "\n";
    unsigned int position = 0;
    EXPECT_TRUE(parser.Parse(text, position));
    EXPECT_EQ(position, 9u);
    EXPECT_TRUE(parser.Parse(text, position));
    EXPECT_EQ(position, 18u);
    EXPECT_TRUE(parser.Parse(text, position));  // the NUL is skipped
    EXPECT_EQ(position, text.size());
    EXPECT_FALSE(parser.Parse(text, position));
}

TEST_F(NmeaParserTest, BufferOverload)
{
    const std::string text = "$GPXYZ,1\n$GPX";
    int position = 0;
    EXPECT_TRUE(parser.Parse(text.data(), static_cast<int>(text.size()), position));
    EXPECT_EQ(position, 9);
    // All 13 characters are used up without a publication; the begun "$GPX" waits in the parser.
    EXPECT_FALSE(parser.Parse(text.data(), static_cast<int>(text.size()), position));
    EXPECT_EQ(position, static_cast<int>(text.size()));
    // The sentence goes on in the next buffer, with a NUL in between that is skipped.
    const char rest[] = {'Y', 'Z', '\0', ',', '2', '\n'};
    position = 0;
    EXPECT_TRUE(parser.Parse(rest, 6, position));
    EXPECT_EQ(xyz.seen.back(), "2");
    EXPECT_FALSE(parser.Parse(nullptr, 5, position));
    EXPECT_FALSE(parser.Parse(rest, 0, position));
}

TEST_F(NmeaParserTest, ResetDropsAHalfLine)
{
    FeedChars(parser, "$GPXYZ,1");
    parser.Reset();
    // After the reset ",2" has no "$" in front of it and is ignored up to the line feed.
    EXPECT_EQ(FeedChars(parser, ",2\n$GPXYZ,3\n"), 1);
    EXPECT_EQ(xyz.seen, std::vector<std::string>{"3"});
}

TEST(NmeaParserRegistration, Keys)
{
    NmeaParser parser;
    // A standard handler without a type has no key and is refused. The proprietary one is accepted
    // with an empty type, since its manufacturer is the key.
    RecordingHandler first("RMC"), second("RMC"), empty(""), trimble("", true);
    EXPECT_TRUE(parser.RegisterHandler(&first));
    EXPECT_TRUE(parser.RegisterHandler(&second));  // replaces the first
    EXPECT_FALSE(parser.RegisterHandler(&empty));
    EXPECT_FALSE(parser.RegisterHandler(nullptr));
    EXPECT_TRUE(parser.RegisterHandler(&trimble));
    // Every talker reaches the one handler of its type.
    EXPECT_EQ(FeedChars(parser, "$GNRMC,1\n$GLRMC,2\n$PTNL,GGK\n"), 3);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(trimble.seen, std::vector<std::string>{"GGK"});
}

TEST(NmeaParserRegistration, CopySharesHandlers)
{
    RecordingHandler handler("XYZ");
    NmeaParser parser;
    parser.RegisterHandler(&handler);
    // The copy calls the very same handler object, so that object has to outlive both parsers.
    NmeaParser copy(parser);
    EXPECT_EQ(FeedChars(copy, WithChecksum("GPXYZ,5")), 1);
    EXPECT_EQ(handler.seen, std::vector<std::string>{"5"});
}
