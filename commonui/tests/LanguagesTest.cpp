/*
 * Checks the Languages table: names by id and by short name, the list of ids, and the default
 * language derived from the user's. The user's language is set by a static call, so it is shared
 * by all Languages objects and has to be reset after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commonui/Languages.h"
#include "commonui/Translator.h"

namespace {

class LanguagesTest : public testing::Test
{
protected:
    // Without this, a language set by one test would still be in force in the next.
    void TearDown() override { Languages::SetUserUiLanguage(0); }
    Languages m_languages;
};

}  // namespace

TEST_F(LanguagesTest, ShortNamesByIdAndBack)
{
    // An id is matched as a whole: 0x0409 has a short name, while 0x0809, with the same low byte,
    // has none.
    struct Row
    {
        unsigned short id;
        std::string shortName;
    } rows[] = {
        {0x0409, "en"}, {0x0407, "de"}, {0x0804, "zh-ch"}, {0x0404, "zh-tw"}, {0x081A, "hr"},
        {0x0C1A, "sr"}, {0x0441, "sw"}, {0x0809, ""},      {0x041A, ""},      {0x047F, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(m_languages.GetShortName(row.id), row.shortName) << std::hex << row.id;
}

TEST_F(LanguagesTest, LongNamesInEnglishAndOtherForTheUnknown)
{
    struct Row
    {
        unsigned short id;
        std::wstring name;
    } rows[] = {
        {0x0409, L"English"},         {0x0407, L"German"},           {0x040C, L"French"},
        {0x0804, L"Chinese (China)"}, {0x0404, L"Chinese (Taiwan)"}, {0x0809, L"-Other-"},
        {0x047F, L"-Other-"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(m_languages.GetLongName(row.id), row.name) << std::hex << row.id;
    // The overload taking a short name gives the same label for an unknown and for an empty name
    // as the one taking an id.
    EXPECT_EQ(m_languages.GetLongName(std::string("de")), L"German");
    EXPECT_EQ(m_languages.GetLongName(std::string("xx")), L"-Other-");
    EXPECT_EQ(m_languages.GetLongName(std::string()), L"-Other-");
}

TEST_F(LanguagesTest, GetLangListAppendsInAscendingOrder)
{
    // The list starts with entries of its own, which must stay in front; only the part after them
    // is sorted.
    std::vector<int> ids = {7, 8, 9};
    m_languages.GetLangList(ids, false);
    ASSERT_EQ(ids.size(), 3u + 44u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(ids[3], 0x0401);
    EXPECT_TRUE(std::is_sorted(ids.begin() + 3, ids.end()));
    EXPECT_EQ(ids.back(), 0x0C1A);

    // The flag adds one more entry, placed last whatever its value, so it is not part of the
    // ascending order.
    std::vector<int> withOther = {1, 2, 3};
    m_languages.GetLangList(withOther, true);
    ASSERT_EQ(withOther.size(), 3u + 44u + 1u);
    EXPECT_EQ(withOther.back(), Languages::kOtherLanguage);
}

TEST_F(LanguagesTest, DefaultLanguageIsTheUsersWhenKnownElseEnglish)
{
    // An id missing from the table gives English, not a relative: 0x0807 does not lead to 0x0407,
    // although German is there.
    struct Row
    {
        unsigned short uiLanguage;
        unsigned short expected;
        std::wstring name;
    } rows[] = {
        {0x0807, 0x0409, L"English"},  // German of Switzerland is not in the table
        {0x0407, 0x0407, L"German"},
        {0x0411, 0x0411, L"Japanese"},
        {0x047F, 0x0409, L"English"},
    };
    for (const Row& row : rows) {
        Languages::SetUserUiLanguage(row.uiLanguage);
        EXPECT_EQ(m_languages.GetDefaultLanguage(), row.expected) << std::hex << row.uiLanguage;
        EXPECT_EQ(m_languages.GetDefLongName(), row.name) << std::hex << row.uiLanguage;
    }
}

TEST_F(LanguagesTest, TheTranslatorHoldsOneTable)
{
    EXPECT_EQ(Translator::GetInstance().GetLanguages().GetShortName(0x0413), "nl");
    EXPECT_EQ(Translator::GetInstance().GetLocaleId(), 9u);
}
