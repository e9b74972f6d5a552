/*
 * Checks how one line is judged valid, split into address and fields, changed field by field and
 * written out again. Each case builds its own sentence from a line or from nothing, so the tests
 * share no state.
 */
#include <gtest/gtest.h>

#include "gps/NmeaSentence.h"
#include "gps/tests/NmeaTestLines.h"

using NmeaTestLines::WithChecksum;

namespace {

struct ValidityRow
{
    const char* name;
    std::string line;
    bool valid;
};

std::string OfLength(size_t length)
{
    // The length includes the line feed, as the parser's limit does.
    std::string line = "$GPXYZ,";
    line.resize(length - 1, 'x');
    return line + "\n";
}

std::string WrongDigit(std::string line)
{
    // Changes the second hex digit to one that surely differs: a 0 becomes 1, anything else
    // becomes 0.
    line[line.find('*') + 2] = line[line.find('*') + 2] == '0' ? '1' : '0';
    return line;
}

}  // namespace

TEST(NmeaSentence, Validity)
{
    // A checksum may be absent, but if a "*" is there two digits must follow. A wrong one makes a
    // standard sentence invalid and is tolerated in a proprietary one.
    const ValidityRow rows[] = {
        {"correct checksum", NmeaTestLines::GGA, true},
        {"wrong checksum", WrongDigit(NmeaTestLines::GGA), false},
        {"no checksum", "$GPGGA,123519,4807.038,N\r\n", true},
        {"lower-case checksum", "$GPGGA,1*4b\n", true},
        {"proprietary, wrong checksum", "$PTNL,GGK,1*00\r\n", true},
        {"120 characters", OfLength(120), true},
        {"121 characters", OfLength(121), false},
        {"5 characters", "$GPZ\n", false},
        {"no dollar", "GPGGA,1,2\n", false},
        {"no line feed", "$GPGGA,1,2", false},
        {"one checksum digit", "$GPGGA,1*4\n", false},
        {"empty", "", false},
    };
    for (const ValidityRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NmeaSentence(row.line).IsValid(), row.valid);
    }
}

TEST(NmeaSentence, Address)
{
    struct Row
    {
        std::string line;
        bool proprietary;
        const char* manufacturer;
        const char* talker;
        const char* type;
    };
    // After "$P" come three letters for the manufacturer, stored without the P, and the rest is
    // the type. "$GP" is too short to split, so it is valid with empty names.
    const Row rows[] = {
        {NmeaTestLines::RMC, false, "", "GP", "RMC"}, {"$GNGGA,1\n", false, "", "GN", "GGA"},
        {"$PTNL,GGK\n", true, "TNL", "", ""},         {"$PGRME,1\n", true, "GRM", "", "E"},
        {"$GP,1,2,3\n", false, "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        NmeaSentence sentence(row.line);
        ASSERT_TRUE(sentence.IsValid());
        EXPECT_EQ(sentence.IsProprietary(), row.proprietary);
        EXPECT_EQ(sentence.GetManufacturerID(), row.manufacturer);
        EXPECT_EQ(sentence.GetTalkerID(), row.talker);
        EXPECT_EQ(sentence.GetType(), row.type);
    }
}

TEST(NmeaSentence, Fields)
{
    NmeaSentence gga(NmeaTestLines::GGA);
    ASSERT_EQ(gga.Size(), 14u);
    EXPECT_EQ(gga[0].ToString(), "123519");
    EXPECT_EQ(gga[13].ToString(), "");  // the checksum is not a field
    // Reading past the end is allowed but not free of effect: index 20 extends the list to 21
    // fields.
    EXPECT_EQ(gga[20].ToString(), "");
    EXPECT_EQ(gga.Size(), 21u);
}

TEST(NmeaSentence, CarriageReturnEndsTheLastField)
{
    NmeaSentence gll("$GPGLL,4916.45,N,12311.12,W,225444,A\r\n");
    ASSERT_TRUE(gll.IsValid());
    ASSERT_EQ(gll.Size(), 6u);
    EXPECT_EQ(gll[5].ToString(), "A");
    // A CR elsewhere is data.
    EXPECT_EQ(NmeaSentence("$GPXYZ,a\rb,c\n")[0].ToString(), "a\rb");
}

TEST(NmeaSentence, ToStringRebuildsTheLine)
{
    NmeaSentence sentence;
    sentence.SetTalkerID("GP");
    sentence.SetType("XYZ");
    sentence[0] = NmeaField("A");
    // Setting field 2 creates the empty field 1, hence the two commas in a row.
    sentence[2] = NmeaField(7);
    EXPECT_EQ(sentence.ToString(false), "$GPXYZ,A,,7\r\n");
    const std::string withChecksum = sentence.ToString(true);
    // "$GPXYZ,A,,7*" has 12 characters, so the two digits start at index 12. They are 16, without
    // letters, so upper or lower case makes no difference.
    EXPECT_EQ(withChecksum, "$GPXYZ,A,,7*" + WithChecksum("GPXYZ,A,,7").substr(12, 2) + "\r\n");
    EXPECT_TRUE(NmeaSentence(withChecksum).IsValid());

    NmeaSentence proprietary("$PTNL,GGK,1\n");
    EXPECT_EQ(proprietary.ToString(false), "$PTNL,GGK,1\r\n");
}

TEST(NmeaSentence, ChecksumOfTenIsWrittenWithALeadingZero)
{
    NmeaSentence sentence;
    sentence.SetTalkerID("GP");
    sentence.SetType("PM");  // G ^ P ^ P ^ M = 0x0a
    EXPECT_EQ(sentence.ToString(true), "$GPPM*0a\r\n");
}

TEST(NmeaSentence, EmptyResets)
{
    NmeaSentence sentence("$PTNL,GGK\n");
    sentence.Empty();
    // An emptied sentence is valid, unlike one built from an empty line.
    EXPECT_TRUE(sentence.IsValid());
    EXPECT_FALSE(sentence.IsProprietary());
    EXPECT_EQ(sentence.Size(), 0u);
}
