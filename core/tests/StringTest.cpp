/*
 * Pins the text helpers of core/String.h to exact results: splitting, comparing, number and
 * character set conversion, trimming and a string table. Two families of number readers are kept
 * apart: Atoi and Atof make the best of bad text, while ParseInt and ParseDouble refuse it and
 * leave the output variable alone. Broken or unmappable characters are expected to turn into a
 * visible substitute rather than vanish.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/String.h"

using namespace String;

TEST(Tokenizer, SkipsRunsOfDelimiters)
{
    Tokenizer t(L",,a,,b,", L",");
    ASSERT_TRUE(t.NextToken());
    EXPECT_EQ(t.GetToken(), L"a");
    ASSERT_TRUE(t.NextToken());
    EXPECT_EQ(t.GetToken(), L"b");
    EXPECT_FALSE(t.NextToken());
    EXPECT_EQ(t.GetToken(), L"b");  // the last token stays
    // Reset goes back to the start of the same text, so the walk gives "a" again.
    t.Reset();
    ASSERT_TRUE(t.NextToken());
    EXPECT_EQ(t.GetToken(), L"a");
}

TEST(Tokenizer, EmptyAndDelimiterOnlyTexts)
{
    EXPECT_FALSE(Tokenizer(L"").NextToken());
    EXPECT_FALSE(Tokenizer(L" \t\r\n ").NextToken());
    EXPECT_EQ(Split(L"a b\tc", Tokenizer::DEFAULT_DELIMITERS),
              (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(String, CompareNoCase)
{
    // The results are exactly -1, 0 and 1. Compared by raw character codes, "abc" would sort after
    // "ABD", as 'a' is 97 and 'A' is 65.
    EXPECT_EQ(CompareNoCase(L"abc", L"ABD"), -1);
    EXPECT_EQ(CompareNoCase(L"ab", L"abc"), -1);
    EXPECT_EQ(CompareNoCase(L"abc", L"ab"), 1);
    EXPECT_EQ(CompareNoCase(L"ABC", L"abc"), 0);
}

TEST(String, Itoa)
{
    EXPECT_EQ(Itoa(-42, 10), L"-42");
    EXPECT_EQ(ItoaA(255, 16), "ff");
    EXPECT_EQ(ItoaA(35, 36), "z");
    EXPECT_EQ(ItoaA(5, 2), "101");
    // In base 16 a negative number shows its 32-bit pattern, while base 10 writes a minus sign.
    EXPECT_EQ(ItoaA(-1, 16), "ffffffff");
    // The smallest int has no positive counterpart in int, so its digits cannot come from a plain
    // negation.
    EXPECT_EQ(ItoaA(std::numeric_limits<int>::min(), 10), "-2147483648");
    EXPECT_EQ(ItoaA(7, 1), "");
}

TEST(String, Ftoa)
{
    EXPECT_EQ(Ftoa(1.0, -1), L"1.000000");
    EXPECT_EQ(Ftoa(1.0, 2), L"1.00");
    EXPECT_EQ(FtoaA(-0.125, 2), "-0.12");  // round half to even, as printf
    EXPECT_EQ(FtoaA(47.123456789, 0), "47");
    // Far longer than any fixed buffer of 255 characters.
    const std::string huge = FtoaA(1e300, 3);
    // 1e300 has 301 digits before the point; the point and three decimals add 4.
    EXPECT_EQ(huge.size(), 301u + 4u);
    EXPECT_EQ(huge.substr(huge.size() - 4), ".000");
}

TEST(String, AtoiAndAtof)
{
    struct Row
    {
        const wchar_t* text;
        int i;
        double d;
    };
    // Both functions read the longest numeric start of the text. "+3.5e2x" gives 3 as an int,
    // which stops at the point, but 350 as a double. Overflow differs too: Atoi clamps to the int
    // maximum, whereas Atof gives 0 for 1e999.
    const Row rows[] = {
        {L"12abc", 12, 12},
        {L"abc", 0, 0},
        {L"  -7", -7, -7},
        {L"+3.5e2x", 3, 350},
        {L"47,1234", 47, 47},
        {L"", 0, 0},
        {L".5", 0, 0.5},
        {L"-", 0, 0},
        {L"nan", 0, 0},
        {L"1e999", 1, 0},
        {L"99999999999", std::numeric_limits<int>::max(), 99999999999.0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Atoi(row.text), row.i) << WideToUtf8(row.text);
        EXPECT_DOUBLE_EQ(Atof(row.text), row.d) << WideToUtf8(row.text);
    }
}

TEST(String, ParseWholeNumbers)
{
    int i = -1;
    double d = -1;
    EXPECT_TRUE(ParseInt(" 42 ", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(ParseDouble("\t-12.5e1\n", d));
    EXPECT_DOUBLE_EQ(d, -125);
    // The 9 is a marker: it must survive each refused text below.
    i = 9;
    d = 9;
    // 3000000000 is above the int maximum of 2147483647 and is refused here, not clamped as by
    // Atoi.
    for (const char* bad : {"12a", "", " ", "1 2", "4,5", "nan", "inf", "1e999", "3000000000"}) {
        EXPECT_FALSE(ParseInt(bad, i)) << bad;
        EXPECT_EQ(i, 9);
    }
    for (const char* bad : {"12a", "", "4,5", "nan", "inf", "1e999", "--1"}) {
        EXPECT_FALSE(ParseDouble(bad, d)) << bad;
        EXPECT_EQ(d, 9);
    }
}

TEST(String, Utf8RoundTrip)
{
    // The characters take one, two, three and four bytes in UTF-8, so each sequence length is
    // covered.
    const std::wstring text = L"Tom & Jerry \u00e9\u00df \u20ac \U0001F6B4";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    EXPECT_EQ(WideToUtf8(L"\u00e9"), "\xc3\xa9");
    EXPECT_EQ(Utf8ToWide(""), L"");
}

TEST(String, InvalidUtf8IsReplacedNotDropped)
{
    // A Latin-1 name: the byte 0xE9 alone is no UTF-8.
    EXPECT_EQ(Utf8ToWide("Caf\xe9 au lait"), L"Caf\uFFFD au lait");
    EXPECT_EQ(Utf8ToWide("\xc3"), L"\uFFFD");                      // truncated sequence
    EXPECT_EQ(Utf8ToWide("\xed\xa0\x80"), L"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    EXPECT_EQ(Utf8ToWide("\xc0\xaf"), L"\uFFFD\uFFFD");            // overlong
    // These bytes would encode 0x110000, just past the last code point 0x10FFFF; each of the four
    // is replaced separately.
    EXPECT_EQ(Utf8ToWide("\xf4\x90\x80\x80"), L"\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd");
}

TEST(String, Ansi)
{
    // The euro sign maps to byte 0x80, as in Windows-1252; a character without a byte there
    // becomes '?'.
    EXPECT_EQ(WideToAnsi(L"\u00e9\u20ac\u4e2d"), "\xe9\x80?");
    EXPECT_EQ(AnsiToWide("\xe9\x80"), L"\u00e9\u20ac");
}

TEST(String, TrimCaseDigitsEndl)
{
    std::wstring w = L" \t x y \r\n";
    Trim(w);
    EXPECT_EQ(w, L"x y");
    std::string n = "  ";
    Trim(n);
    EXPECT_EQ(n, "");
    // Empty text counts as all digits, so a caller that needs a number must check for emptiness
    // itself.
    EXPECT_TRUE(AllDigits(L""));
    EXPECT_FALSE(AllDigits(L"12a"));
    EXPECT_TRUE(AllDigits(L"0123"));
    EXPECT_EQ(ToUpperCopy(L"abC1"), L"ABC1");
    std::wstring lower = L"AbC";
    ToLower(lower);
    EXPECT_EQ(lower, L"abc");
    // A lone \n gains a \r, an existing \r\n is not doubled, and a lone \r stays.
    EXPECT_EQ(NormalizeEndl(L"\na\r\nb\rc\n"), L"\r\na\r\nb\rc\r\n");
}

TEST(String, ResourceTable)
{
    // An unknown id gives empty text, so this check has to come before the registration.
    EXPECT_EQ(LoadFromResource(12345, nullptr), L"");
    RegisterResourceString(nullptr, 12345, L"Open track");
    EXPECT_EQ(LoadFromResource(12345, nullptr), L"Open track");
}
