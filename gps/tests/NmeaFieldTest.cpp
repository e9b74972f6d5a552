/*
 * Checks how one field of a sentence is built from text or numbers, read back as a number, and
 * converted between the degrees-and-minutes form and decimal degrees.
 */
#include <gtest/gtest.h>

#include "gps/NmeaField.h"

TEST(NmeaField, Constructors)
{
    EXPECT_EQ(NmeaField().ToString(), "");
    EXPECT_EQ(NmeaField(-42).ToString(), "-42");
    EXPECT_EQ(NmeaField(2.5).ToString(), "2.500000");
    EXPECT_EQ(NmeaField("GGK").ToString(), "GGK");
    EXPECT_EQ(NmeaField(std::string("A,B")).ToString(), "");  // would split the sentence
    EXPECT_EQ(NmeaField(static_cast<const char*>(nullptr)).ToString(), "");
}

TEST(NmeaField, Numbers)
{
    struct Row
    {
        const char* text;
        int integer;
        double number;
    };
    // Reading stops at the first character that is no part of a number, so "12abc" gives 12 and
    // "EHT12" gives 0. Integers are cut toward zero (-3.7 gives -3) and held at the largest int.
    const Row rows[] = {
        {"", 0, 0.0},          {"08", 8, 8.0},
        {"545.4", 545, 545.4}, {"-3.7", -3, -3.7},
        {"EHT12", 0, 0.0},     {"12abc", 12, 12.0},
        {"nan", 0, 0.0},       {"99999999999", 2147483647, 99999999999.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NmeaField(row.text).ToInteger(), row.integer);
        EXPECT_DOUBLE_EQ(NmeaField(row.text).ToDouble(), row.number);
    }
}

TEST(NmeaField, Coordinates)
{
    // 48 degrees and 7.038 minutes: 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(NmeaField::StrToCoord("4807.038"), 48.1173, 1e-12);
    EXPECT_NEAR(NmeaField::StrToCoord("01131.000"), 11.516666666666667, 1e-12);
    EXPECT_EQ(NmeaField::StrToCoord(""), 0.0);
    EXPECT_EQ(NmeaField::StrToCoord("junk"), 0.0);
    // A field without a number that a double holds is no coordinate, not one at 0.
    for (const char* text : {"", "junk", "nan", "inf", "1e999", "-", "."}) {
        // Starts at -1, which no case yields, to show that a failed read leaves the output alone.
        double degrees = -1;
        EXPECT_FALSE(NmeaField::ReadCoord(text, degrees)) << text;
        EXPECT_EQ(degrees, -1) << text;
    }
    double degrees = -1;
    EXPECT_TRUE(NmeaField::ReadCoord("0000.000", degrees));
    EXPECT_EQ(degrees, 0.0);
    EXPECT_EQ(NmeaField::CoordToStr(48.1173), "48007.04");
    // The sign is lost in the text, so the hemisphere must be kept separately.
    EXPECT_EQ(NmeaField::CoordToStr(-48.1173), "48007.04");
}
