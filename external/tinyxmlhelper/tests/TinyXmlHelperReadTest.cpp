/*
 * Checks how values are read out of an already parsed tree: numbers, texts and attributes, each
 * through a TiXmlHandle that may lead nowhere. The Read functions report success and must leave
 * their target alone on failure, while the Get functions return the caller's default, or an empty
 * text for attributes. Number rows are wrapped by OneElement and put through both families, so the
 * two must agree on what counts as a number. The invalid UTF-8 rows skip the parser and build
 * their element by hand.
 */
#include <string>

#include <gtest/gtest.h>

#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace {

// A document with one element <v> holding the text, parsed as a file would be.
class OneElement
{
public:
    // The text goes in unescaped, so a row containing "<" or "&" would be read as markup.
    explicit OneElement(const std::string& text)
    {
        m_document.Parse(("<root><v>" + text + "</v></root>").c_str(), nullptr,
                         TIXML_ENCODING_UTF8);
    }
    // The handle points into m_document and must not outlive this object.
    TiXmlHandle Value() { return TiXmlHandle(&m_document).FirstChild("root").FirstChild("v"); }
    bool Parsed() const { return !m_document.Error(); }

private:
    TiXmlDocument m_document;
};

// A value counts only when its flag is true; otherwise the row expects the target or the default
// to come back.
struct NumberRow
{
    const char* text;
    bool isInt;
    int intValue;
    bool isDouble;
    double doubleValue;
};

class NumberRows : public testing::TestWithParam<NumberRow>
{
};

TEST_P(NumberRows, ReadAndGet)
{
    const NumberRow& row = GetParam();
    OneElement xml(row.text);
    ASSERT_TRUE(xml.Parsed()) << row.text;
    // The starting values match neither a row's number nor the defaults 5 and 2.5, so an untouched
    // target can be told from a written one.
    int i = -77;
    double d = -77.5;
    EXPECT_EQ(TinyXmlHelper::ReadInt(xml.Value(), i), row.isInt) << row.text;
    EXPECT_EQ(i, row.isInt ? row.intValue : -77) << row.text;
    EXPECT_EQ(TinyXmlHelper::ReadDouble(xml.Value(), d), row.isDouble) << row.text;
    EXPECT_EQ(d, row.isDouble ? row.doubleValue : -77.5) << row.text;
    EXPECT_EQ(TinyXmlHelper::GetInt(xml.Value(), 5), row.isInt ? row.intValue : 5) << row.text;
    EXPECT_EQ(TinyXmlHelper::GetDouble(xml.Value(), 2.5), row.isDouble ? row.doubleValue : 2.5)
        << row.text;
}

// White space around a number is accepted, but the rest must be one number to its end: "12a" and
// "1 2" fail for both types. "4.5" and "1e3" are doubles only, even though the latter is a whole
// number. "99999999999" is beyond 2147483647, the largest 32-bit int, and must fail as an int
// instead of wrapping, while 1e999 exceeds the range of a double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberRows,
    testing::Values(NumberRow{"12", true, 12, true, 12.0}, NumberRow{"-3", true, -3, true, -3.0},
                    NumberRow{" 42 ", true, 42, true, 42.0},
                    NumberRow{"\n\t7\n", true, 7, true, 7.0}, NumberRow{"4.5", false, 0, true, 4.5},
                    NumberRow{"-0.125", false, 0, true, -0.125},
                    NumberRow{"1e3", false, 0, true, 1000.0},
                    NumberRow{"99999999999", false, 0, true, 99999999999.0},
                    NumberRow{"12a", false, 0, false, 0}, NumberRow{"4,5", false, 0, false, 0},
                    NumberRow{"1e999", false, 0, false, 0}, NumberRow{"nan", false, 0, false, 0},
                    NumberRow{"inf", false, 0, false, 0}, NumberRow{"0x10", false, 0, false, 0},
                    NumberRow{"1 2", false, 0, false, 0}, NumberRow{"", false, 0, false, 0}));

// Every read through a handle without an element gives its default and leaves targets alone.
TEST(TinyXmlHelperReads, MissingElementGivesDefaults)
{
    TiXmlDocument document;
    document.Parse("<root><v>12</v></root>");
    const TiXmlHandle missing = TiXmlHandle(&document).FirstChild("root").FirstChild("nope");
    // Two kinds of nothing: a handle whose search failed inside a real document, and one made from
    // a null pointer.
    for (const TiXmlHandle& handle : {missing, TiXmlHandle(nullptr)}) {
        // Set afresh in each pass, so the second handle is tested against untouched targets too.
        int i = 3;
        double d = 4.5;
        std::string text = "kept";
        EXPECT_FALSE(TinyXmlHelper::ReadInt(handle, i));
        EXPECT_FALSE(TinyXmlHelper::ReadDouble(handle, d));
        EXPECT_FALSE(TinyXmlHelper::ReadText(handle, text));
        EXPECT_EQ(i, 3);
        EXPECT_EQ(d, 4.5);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(TinyXmlHelper::GetInt(handle, 9), 9);
        EXPECT_EQ(TinyXmlHelper::GetDouble(handle, 1.25), 1.25);
        EXPECT_EQ(TinyXmlHelper::GetText(handle, L"dflt"), L"dflt");
        EXPECT_EQ(TinyXmlHelper::GetTextA(handle, "dflt"), "dflt");
        EXPECT_EQ(TinyXmlHelper::GetAttribute(handle, "a"), L"");
        EXPECT_EQ(TinyXmlHelper::GetAttributeA(handle, "a"), "");
    }
}

TEST(TinyXmlHelperReads, TextsAndAttributes)
{
    TiXmlDocument document;
    document.Parse(
        "<root><name lang=\"d\xC3\xA9\">Z\xC3\xBCrich &amp; more</name><empty/><parent><c/>"
        "</parent></root>");
    const TiXmlHandle root = TiXmlHandle(&document).FirstChild("root");
    EXPECT_EQ(TinyXmlHelper::GetText(root.FirstChild("name"), L""), L"Z\u00FCrich & more");
    // The A variant gives the UTF-8 bytes where GetText gives wide characters; the reference is
    // resolved in both.
    EXPECT_EQ(TinyXmlHelper::GetTextA(root.FirstChild("name"), ""), "Z\xC3\xBCrich & more");
    EXPECT_EQ(TinyXmlHelper::GetAttribute(root.FirstChild("name"), "lang"), L"d\u00E9");
    EXPECT_EQ(TinyXmlHelper::GetAttributeW(root.FirstChild("name"), "lang"), L"d\u00E9");
    EXPECT_EQ(TinyXmlHelper::GetAttributeA(root.FirstChild("name"), "lang"), "d\xC3\xA9");
    EXPECT_EQ(TinyXmlHelper::GetAttribute(root.FirstChild("name"), "other"), L"");
    std::string text;
    EXPECT_TRUE(TinyXmlHelper::ReadText(root.FirstChild("name"), text));
    EXPECT_EQ(text, "Z\xC3\xBCrich & more");
    // An element without text, or holding only elements, has no text.
    for (const char* name : {"empty", "parent"}) {
        // Must differ from the default "dflt" and be renewed for each name, or a write in the
        // first pass could go unnoticed in the second.
        std::string kept = "kept";
        EXPECT_EQ(TinyXmlHelper::GetText(root.FirstChild(name), L"dflt"), L"dflt") << name;
        EXPECT_FALSE(TinyXmlHelper::ReadText(root.FirstChild(name), kept)) << name;
        EXPECT_EQ(kept, "kept") << name;
    }
}

struct Utf8Row
{
    const char* bytes;
    const wchar_t* wide;
};

class InvalidUtf8Rows : public testing::TestWithParam<Utf8Row>
{
};

// Built in memory, as the parser would not keep every broken sequence intact.
TEST_P(InvalidUtf8Rows, ReplacedNotEmptied)
{
    TiXmlElement element("v");
    element.SetAttribute("a", GetParam().bytes);
    // LinkEndChild takes ownership of the new node, so the element frees it. The element itself
    // may live on the stack because it is linked to no parent.
    element.LinkEndChild(new TiXmlText(GetParam().bytes));
    EXPECT_EQ(TinyXmlHelper::GetText(TiXmlHandle(&element), L"dflt"), GetParam().wide);
    EXPECT_EQ(TinyXmlHelper::GetAttribute(TiXmlHandle(&element), "a"), GetParam().wide);
    // The narrow read hands back the broken bytes unchanged, which shows that the replacement
    // belongs to the conversion to wide text.
    EXPECT_EQ(TinyXmlHelper::GetTextA(TiXmlHandle(&element), ""), GetParam().bytes);
}

// A sequence cut short gives one replacement for all its bytes: E2 82 becomes a single U+FFFD. The
// literals are split after \xFF and \x80 because a hex escape takes every hex digit that follows,
// and "a", "b" and "c" are such digits.
INSTANTIATE_TEST_SUITE_P(Table, InvalidUtf8Rows,
                         testing::Values(Utf8Row{"Caf\xE9", L"Caf\uFFFD"},
                                         Utf8Row{"\xFF"
                                                 "abc",
                                                 L"\uFFFDabc"},
                                         Utf8Row{"a\x80"
                                                 "b",
                                                 L"a\uFFFDb"},
                                         Utf8Row{"x\xE2\x82", L"x\uFFFD"},
                                         Utf8Row{"\xC3\xBC\xC3", L"\u00FC\uFFFD"}));

}  // namespace
