/*
 * Tests the two checks made on raw bytes before parsing: RepairUtf8, which replaces broken UTF-8
 * in place, and CountMarkup, whose counts LimitExceeded then judges. The repair is held to fixed
 * rows, to its own result when the text is cut into blocks, and to the conversions in String,
 * which must read broken bytes alike. The counts are held to small documents in which comments,
 * CDATA sections and quoted values contain text that only looks like markup.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/String.h"
#include "core/Utf8.h"
#include "external/tinyxmlhelper/XmlInputGuard.h"
#include "testsupport/HostileText.h"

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

// U+FFFD in UTF-8. It takes three bytes, so a repaired text can be longer than its input.
const std::string R = "\xEF\xBF\xBD";

// A valid beginning that is cut short becomes one replacement, as with F0 9F 98. A byte that
// cannot continue what stands before it is judged anew: after ED only 80 to 9F may follow, so ED
// A0 80 falls apart into three. E0 80 BC and F4 90 80 80 break at their second byte in the same
// way, giving three and four. F4 8F BF BF is U+10FFFF, the last valid character, and stays.
INSTANTIATE_TEST_SUITE_P(
    Table, RepairRows,
    testing::Values(RepairRow{"plain <a>text</a>", "plain <a>text</a>"},
                    RepairRow{"\xEF\xBB\xBF<a>\xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80</a>",
                              "\xEF\xBB\xBF<a>\xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80</a>"},
                    RepairRow{"Caf\xE9</n>", "Caf" + R + "</n>"}, RepairRow{"\xC3<", R + "<"},
                    RepairRow{"\xF0\x9F\x98", R},  // one cut sequence, one replacement
                    RepairRow{"a\x80\xBF"
                              "b",
                              "a" + R + R + "b"},
                    RepairRow{"\xC0\xAF\xFF", R + R + R},
                    RepairRow{"<a>\xED\xA0\x80</a>", "<a>" + R + R + R + "</a>"},  // surrogate
                    RepairRow{"\xE0\x80\xBC", R + R + R},                          // overlong '<'
                    RepairRow{"\xF4\x90\x80\x80", R + R + R + R},                  // above U+10FFFF
                    RepairRow{"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}));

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
    // Only the side of the limit is checked here, not the exact depth.
    EXPECT_EQ(XmlInputGuard::CountMarkup(GetParam().bytes).depth <= 3, GetParam().within)
        << GetParam().what;
}

// Empty elements open no level: <d/> inside three open elements still counts 3, while <d></d>
// makes it 4. In the quoted slash-bracket row a, b, c and d all stay open, because a "/>" within
// quotes ends nothing. A name cannot start with a digit, so <1> opens no element.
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

// Reading in blocks: the part before CompleteSequencesEnd repairs as it would within the whole.
TEST(XmlInputGuard, RepairInBlocksEqualsRepairOfTheWhole)
{
    const std::string texts[] = {"plain <a>text</a> and more ASCII bytes",
                                 "\xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80 mixed \xC3\xA9t\xC3\xA9",
                                 "Caf\xE9</n>\xF0\x9F\x98",
                                 "a\x80\xBF"
                                 "b\xC0\xAF\xFF\xE2\x82",
                                 "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82"};
    for (const std::string& text : texts) {
        std::string whole = text;
        XmlInputGuard::RepairUtf8(whole);
        EXPECT_EQ(Utf8::IsWellFormed(text.data(), text.size()), whole == text);
        // Both ends are included, so an empty first piece and an empty second piece are tried too.
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            const size_t end = XmlInputGuard::CompleteSequencesEnd(text.data(), cut);
            ASSERT_LE(end, cut);
            // A UTF-8 character has at most four bytes, so an unfinished one has at most three.
            // Adding to end avoids a subtraction of unsigned values.
            ASSERT_GE(end + 3, cut) << "at most one cut sequence is held back";
            std::string first = text.substr(0, end);
            // The bytes held back start the second piece. In the last text a cut at 2 falls inside
            // the first E2 82 AC, so end is 0 and the character stays whole; repairing E2 82 alone
            // would have turned it into a replacement.
            std::string second = text.substr(end);
            XmlInputGuard::RepairUtf8(first);
            XmlInputGuard::RepairUtf8(second);
            EXPECT_EQ(first + second, whole) << "cut " << cut;
        }
    }
}

// The document readers and the text conversions follow one rule: what the guard lets through
// is well-formed, and it reads as the conversion reads the original bytes.
TEST(XmlInputGuard, RepairAgreesWithTheTextConversion)
{
    for (const HostileText::Variant& variant :
         HostileText::InvalidUtf8Variants("<a>Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80</a>\n")) {
        std::string repaired = variant.content;
        XmlInputGuard::RepairUtf8(repaired);
        EXPECT_TRUE(Utf8::IsWellFormed(repaired.data(), repaired.size())) << variant.name;
        EXPECT_EQ(String::Utf8ToWide(repaired), String::Utf8ToWide(variant.content))
            << variant.name;
        // The way back must give the same bytes, which also fixes the number of replacements and
        // not just their presence.
        EXPECT_EQ(String::WideToUtf8(String::Utf8ToWide(variant.content)), repaired)
            << variant.name;
    }
}

TEST(XmlInputGuard, CountMarkupAsTheParserWouldBuildIt)
{
    const struct
    {
        std::string bytes;
        // Depth leaves out empty elements, and nodes adds up tags and attributes. The first row
        // has the tags <a>, <b/> and </a> and three attributes, hence 3 + 3. In the last row the
        // comment and the CDATA section count once each beside the two tags, whatever they
        // contain.
        size_t depth, mostAttributes, nodes;
        bool doctype;
    } rows[] = {
        {"<a x='1' y=\"2\"><b z='=>'/>t</a>", 1, 2, 3 + 3, false},
        {"<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", 1, 0, 4, true},
        {"<a><!-- <b c='1'> --><![CDATA[<d e='2'>]]></a>", 1, 0, 4, false},
    };
    for (const auto& row : rows) {
        const XmlInputGuard::MarkupCounts counts = XmlInputGuard::CountMarkup(row.bytes);
        EXPECT_EQ(counts.depth, row.depth) << row.bytes;
        EXPECT_EQ(counts.mostAttributes, row.mostAttributes) << row.bytes;
        EXPECT_EQ(counts.nodes, row.nodes) << row.bytes;
        EXPECT_EQ(counts.doctype, row.doctype) << row.bytes;
        // A document type declaration is reported in the counts but is not a limit, so the second
        // row passes here as well.
        EXPECT_EQ(XmlInputGuard::LimitExceeded(counts), nullptr) << row.bytes;
    }
    XmlInputGuard::MarkupCounts counts;
    // The limit itself is still allowed; one more attribute is the first to be refused.
    counts.mostAttributes = XmlInputGuard::MAX_ATTRIBUTES;
    EXPECT_EQ(XmlInputGuard::LimitExceeded(counts), nullptr);
    ++counts.mostAttributes;
    // Must stop the test on null, as the next line dereferences the result.
    ASSERT_NE(XmlInputGuard::LimitExceeded(counts), nullptr);
    EXPECT_EQ(*XmlInputGuard::LimitExceeded(counts), "An element has more than 1000 attributes");
}
