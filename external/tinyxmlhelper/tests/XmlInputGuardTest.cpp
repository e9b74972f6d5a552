#include <string>

#include <gtest/gtest.h>

#include "external/tinyxmlhelper/XmlInputGuard.h"

namespace {

struct RepairRow
{
    std::string input;
    std::string repaired;
};

class RepairRows : public testing::TestWithParam<RepairRow>
{
};

TEST_P(RepairRows, BrokenBytesBecomeReplacementCharacters)
{
    std::string bytes = GetParam().input;
    XmlInputGuard::RepairUtf8(bytes);
    EXPECT_EQ(bytes, GetParam().repaired);
}

const std::string R = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Table, RepairRows,
    testing::Values(RepairRow{"plain <a>text</a>", "plain <a>text</a>"},
                    RepairRow{"\xEF\xBB\xBF<a>\xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80</a>",
                              "\xEF\xBB\xBF<a>\xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80</a>"},
                    RepairRow{"Caf\xE9</n>", "Caf" + R + "</n>"}, RepairRow{"\xC3<", R + "<"},
                    RepairRow{"\xF0\x9F\x98", R + R + R},
                    RepairRow{"a\x80\xBF"
                              "b",
                              "a" + R + R + "b"},
                    RepairRow{"\xC0\xAF\xFF", R + R + R}));

struct NestingRow
{
    const char* what;
    std::string bytes;
    bool within;  // a limit of 3
};

class NestingRows : public testing::TestWithParam<NestingRow>
{
};

TEST_P(NestingRows, CountsAsTheParserNests)
{
    EXPECT_EQ(XmlInputGuard::NestingWithin(GetParam().bytes, 3), GetParam().within)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NestingRows,
    testing::Values(
        NestingRow{"three levels", "<a><b><c>x</c></b></a>", true},
        NestingRow{"four levels", "<a><b><c><d/></c></b></a>", true},
        NestingRow{"four open", "<a><b><c><d></d></c></b></a>", false},
        NestingRow{"many siblings", "<a><b/><b></b><b x='1'/><b>t</b><b/></a>", true},
        NestingRow{"declaration and doctype", "<?xml version='1.0'?><!DOCTYPE a><a><b/></a>", true},
        NestingRow{"tags in a comment", "<a><!-- <b><c><d><e> --></a>", true},
        NestingRow{"tags in CDATA", "<a><![CDATA[<b><c><d><e>]]></a>", true},
        NestingRow{"quoted slash-bracket is no empty tag", "<a t=\"/>\"><b t='/>'><c><d>", false},
        NestingRow{"quoted bracket", "<a t=\"x>y\"><b><c>", true},
        NestingRow{"not an element", "<a><1><2><3><4>", true},
        NestingRow{"unterminated tag", "<a><b><c", true}));

}  // namespace
