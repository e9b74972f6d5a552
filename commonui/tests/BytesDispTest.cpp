/*
 * Checks how BytesDisp turns an amount in kilobytes into text and names its units. The fixture
 * sets the "C" locale around each test, since the expected texts have a point as decimal
 * separator.
 */
#include <string>

#include <gtest/gtest.h>

#include "commonui/BytesDisp.h"
#include "core/Locale.h"

class BytesDispTest : public testing::Test
{
protected:
    void SetUp() override { Locale::Initialize("C"); }
    void TearDown() override { Locale::Initialize(); }
};

TEST_F(BytesDispTest, SizesMoveUpAtAThousandAndStopAtGigabytes)
{
    // The unit follows from the unrounded value: 999.96 stays in kB although one decimal shows it
    // as 1000.0, while 1000 becomes 1000 / 1024 = 0.9765625 MB.
    const struct
    {
        double kilobytes;
        int decimals;
        std::wstring expected;
    } rows[] = {
        {999, 1, L"999.0 kB"},    {999.96, 1, L"1000.0 kB"},  {1000, 7, L"0.9765625 MB"},
        {1000, 2, L"0.98 MB"},    {1024 * 999, 0, L"999 MB"}, {5000000, 3, L"4.768 GB"},
        {5e12, 0, L"4768372 GB"}, {0, 1, L"0.0 kB"},          {-2048, 0, L"-2048 kB"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BytesDisp::GetBytesString(row.kilobytes, row.decimals), row.expected);
}

TEST_F(BytesDispTest, UnitTexts)
{
    EXPECT_EQ(BytesDisp::GetUnitNotation(BytesDisp::GIGABYTES), L"GB");
    EXPECT_EQ(BytesDisp::GetUnitNotation(BytesDisp::Units(5)), L"kB");
    EXPECT_EQ(BytesDisp::GetSpeedUnit(BytesDisp::MEGABYTES), L"MB/sec");
    EXPECT_EQ(BytesDisp::GetSpeedUnit(BytesDisp::Units(-1)), L"kB/sec");
}
