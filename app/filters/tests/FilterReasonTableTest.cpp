/*
 * Checks how a reason value yields a name, base code and score, how condition texts get values of
 * their own, and how translations replace names. Each test builds its own table, so registered
 * conditions don't carry over. The string overlay is shared state, so the fixture clears it after
 * each test.
 */
#include <gtest/gtest.h>

#include "app/filters/FilterReasonTable.h"
#include "app/filters/FilterResources.h"
#include "baseui/ResourceTable.h"

namespace {

class FilterReasonTableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterFilterResources(); }
    void TearDown() override { ResourceTable::ClearOverlay(); }
};

}  // namespace

TEST_F(FilterReasonTableTest, NamesByTableAskedTwice)
{
    const FilterReasonTable table;
    struct Row
    {
        int value;
        int code;
        const wchar_t* name;
        int score;
    };
    // A scored value is score * 1000 + code: 570091 gives 570 and 91, and the name shows 570 as
    // 57%. Values without an entry, such as 13 and -5, give code 0 and an empty name.
    const Row rows[] = {
        {7, 7, L"High speed", 0},
        {107, 7, L"High speed", 0},  // filtered by value in an earlier run
        {13, 0, L"", 0},
        {92, 92, L"Very local inconsistency (0%)", 0},
        {570091, 91, L"Local inconsistency (57%)", 570},
        {3, 3, L"High brake accel.", 0},
        {4, 4, L"High forward accel.", 0},
        {1, 1, L"No GPS", 0},
        {16, 16, L"No time", 0},
        {-5, 0, L"", 0},
    };
    // The second round catches a lookup that changes what later lookups return.
    for (int round = 0; round < 2; ++round) {
        for (const Row& row : rows) {
            const FilterReasonEntry entry = table.GetReasonText(row.value);
            EXPECT_EQ(entry.name, row.name) << row.value << " round " << round;
            EXPECT_EQ(entry.code, row.code) << row.value;
            EXPECT_EQ(entry.score, row.score) << row.value;
        }
    }
}

TEST_F(FilterReasonTableTest, ConditionTextsGetValuesOfTheirOwn)
{
    FilterReasonTable table;
    // Each new text for a code adds 100: 7 gives 107, then 207, while 8 counts separately from
    // 108. A repeated text gets its first value back.
    EXPECT_EQ(table.Register(7, L"Speed > 120 km/h"), 107);
    EXPECT_EQ(table.Register(7, L"Speed > 80 km/h"), 207);
    EXPECT_EQ(table.Register(8, L"Speed < 2 km/h"), 108);
    EXPECT_EQ(table.Register(7, L"Speed > 120 km/h"), 107);
    EXPECT_EQ(table.Register(7, L"High speed"), 7);  // the fixed entry's own text
    EXPECT_EQ(table.GetReasonText(207).name, L"Speed > 80 km/h");
    EXPECT_EQ(table.GetReasonText(207).code, 7);
    // Nothing was registered as 307, so the name falls back to that of base code 7.
    EXPECT_EQ(table.GetReasonText(307).name, L"High speed");
}

TEST_F(FilterReasonTableTest, ATranslationNamesTheFixedReasons)
{
    ResourceOverlay german;
    german.strings[FilterStringId::HIGH_SPEED] = L"Hohe Geschwindigkeit";
    german.strings[FilterStringId::SPIKE] = L"";  // an empty text stays English
    ResourceTable::SetOverlay(german);
    const FilterReasonTable table;
    EXPECT_EQ(table.GetReasonText(7).name, L"Hohe Geschwindigkeit");
    EXPECT_EQ(table.GetReasonText(10).name, L"Spike");
    EXPECT_EQ(table.GetReasonText(1).name, L"No GPS");
}
