/*
 * Checks the texts UnitsDisp makes of angles and coordinate pairs, and the UTM conversion beneath
 * one of its formats. The formatting tests go from single angles to pairs with explicit formats,
 * then to radians, wrapped angles and the formats held in OptUnits. Zones and bands are tested on
 * UtmPosition directly, the metres through the finished text.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "commonui/UnitsDisp.h"
#include "commonui/UtmPosition.h"
#include "commonui/tests/UnitsTestEnv.h"
#include "external/math/TMath.h"

namespace {

const std::wstring kDeg = L"\u00B0";

}  // namespace

class CoordDispTest : public UnitsTest
{
};

TEST_F(CoordDispTest, DegreesMinutesAndSecondsGoInFrontOfThePreviousContent)
{
    // For 12.345678 the fraction gives 0.345678 * 60 = 20.74068 minutes, and its fraction in turn
    // 0.74068 * 60 = 44.44 seconds. The row 0.6 / 60 shows that rounding happens in the last unit
    // shown only: 0.6 minutes becomes 01' without seconds, but 00'36" with them.
    const struct
    {
        double degrees;
        int decimals;
        std::wstring degMin;
        std::wstring degMinSec;
    } rows[] = {
        {-8.5, 4, L"-8" + kDeg + L"30.0000'", L"-8" + kDeg + L"30'00.0000\""},
        {12.345678, 2, L"12" + kDeg + L"20.74'", L"12" + kDeg + L"20'44.44\""},
        {0.6 / 60, 0, L"0" + kDeg + L"01'", L"0" + kDeg + L"00'36\""},
        // A hair below a whole degree, minute or second rounds up and carries.
        {7.9999999999, 4, L"8" + kDeg + L"00.0000'", L"8" + kDeg + L"00'00.0000\""},
        {1.0 / 60 - 1e-12, 2, L"0" + kDeg + L"01.00'", L"0" + kDeg + L"01'00.00\""},
        {1 - std::ldexp(1.0, -53), 9, L"1" + kDeg + L"00.000000000'",
         L"1" + kDeg + L"00'00.000000000\""},
        {179.99999, 1, L"180" + kDeg + L"00.0'", L"180" + kDeg + L"00'00.0\""},
    };
    for (const auto& row : rows) {
        // Both strings start with a letter, so the test sees that the angle is put before it and
        // the letter is kept.
        std::wstring degMin = L"N";
        std::wstring degMinSec = L"N";
        UnitsDisp::GetDegMinString(row.degrees, degMin, row.decimals);
        UnitsDisp::GetDegMinSecString(row.degrees, degMinSec, row.decimals);
        EXPECT_EQ(degMin, row.degMin + L"N") << row.degrees;
        EXPECT_EQ(degMinSec, row.degMinSec + L"N") << row.degrees;
    }
}

TEST_F(CoordDispTest, CoordinateFormatsWithBothSignFormats)
{
    const double lat = -33.8568;
    const double lon = 151.2153;
    // The pair is south and east, so one row shows both a negative and a positive value. Each
    // format has its own fixed number of decimals: six for degrees, four for minutes and two for
    // seconds. A format outside the enumeration, 9 here, reads as decimal degrees.
    const struct
    {
        CoordFormat format;
        CoordSignFormat sign;
        std::wstring expected;
    } rows[] = {
        {COORD_DECIMAL_DEGREES, SIGN_NUMBERS, L"-33.856800" + kDeg + L", 151.215300" + kDeg},
        {COORD_DECIMAL_DEGREES, SIGN_LETTERS, L"33.856800" + kDeg + L"S, 151.215300" + kDeg + L"E"},
        {COORD_DEG_MIN, SIGN_NUMBERS, L"-33" + kDeg + L"51.4080', 151" + kDeg + L"12.9180'"},
        {COORD_DEG_MIN, SIGN_LETTERS, L"33" + kDeg + L"51.4080'S, 151" + kDeg + L"12.9180'E"},
        {COORD_DEG_MIN_SEC, SIGN_NUMBERS,
         L"-33" + kDeg + L"51'24.48\", 151" + kDeg + L"12'55.08\""},
        {COORD_DEG_MIN_SEC, SIGN_LETTERS,
         L"33" + kDeg + L"51'24.48\"S, 151" + kDeg + L"12'55.08\"E"},
        {CoordFormat(9), SIGN_NUMBERS, L"-33.856800" + kDeg + L", 151.215300" + kDeg},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UnitsDisp::GetCoordString(lat, lon, row.format, row.sign, ANGLE_DEGREES),
                  row.expected)
            << "format " << row.format << ", sign " << row.sign;
    }
    // The opposite signs cover the two letters the table leaves out, N and W.
    EXPECT_EQ(
        UnitsDisp::GetCoordString(10, -20, COORD_DECIMAL_DEGREES, SIGN_LETTERS, ANGLE_DEGREES),
        L"10.000000" + kDeg + L"N, 20.000000" + kDeg + L"W");
}

TEST_F(CoordDispTest, RadiansAndWrappedAnglesAndTheUserFormat)
{
    const double rad = TMath<double>::DEG_TO_RAD;
    EXPECT_EQ(UnitsDisp::GetCoordString(45 * rad, -90 * rad, COORD_DECIMAL_DEGREES, SIGN_NUMBERS,
                                        ANGLE_RADIANS),
              L"45.000000" + kDeg + L", -90.000000" + kDeg);
    // A latitude wraps by half turns and a longitude by full ones: 100 - 180 = -80 and 190 - 360 =
    // -170. The next check does the same from the negative side.
    EXPECT_EQ(
        UnitsDisp::GetCoordString(100, 190, COORD_DECIMAL_DEGREES, SIGN_NUMBERS, ANGLE_DEGREES),
        L"-80.000000" + kDeg + L", -170.000000" + kDeg);
    EXPECT_EQ(
        UnitsDisp::GetCoordString(-100, -190, COORD_DECIMAL_DEGREES, SIGN_NUMBERS, ANGLE_DEGREES),
        L"80.000000" + kDeg + L", 170.000000" + kDeg);

    OptUnits& options = OptUnits::GetInstance();
    // The overload without format arguments reads both formats from OptUnits at the time of the
    // call, so each Set shows in the next text. The unknown sign format 5 gives letters.
    options.GetCoordFormatI()->Set(COORD_DEG_MIN);
    options.GetCoordSignFormatI()->Set(5);
    EXPECT_EQ(UnitsDisp::GetCoordString(-8.5, 8.5, ANGLE_DEGREES),
              L"8" + kDeg + L"30.0000'S, 8" + kDeg + L"30.0000'E");
    options.GetCoordFormatI()->Set(COORD_UTM);
    EXPECT_EQ(UnitsDisp::GetCoordString(38.89037, -77.031959, ANGLE_DEGREES),
              L"UTM 18S 323770, 4306573");
}

TEST_F(CoordDispTest, UtmZonesAndBands)
{
    // The plain zone is floor((longitude + 180) / 6) + 1, which makes 31 of longitude 5. At
    // latitude 60 the Norway exception turns that into 32, while 55.9 and 64, just outside band V,
    // keep 31. At 75 the Svalbard exception skips the even zones: longitude 8.9 gives 31, 10 gives
    // 33 and 21 gives 35, and from 42 on the plain rule holds again. Longitude 180 counts as -180,
    // so it lies in zone 1, and -545 wraps to 175 in zone 60.
    const struct
    {
        double lat;
        double lon;
        int zone;
        wchar_t band;
    } rows[] = {
        {60, 5, 32, L'V'},     {75, 10, 33, L'X'},    {75, 8.9, 31, L'X'},  {75, 21, 35, L'X'},
        {75, 41.9, 37, L'X'},  {75, 42, 38, L'X'},    {55.9, 5, 31, L'U'},  {64, 5, 31, L'W'},
        {0, 0, 31, L'N'},      {84, 0, 31, L'X'},     {84.1, 0, 31, L' '},  {80, 10, 33, L'X'},
        {-0.5, -180, 1, L'M'}, {-8, 179.9, 60, L'L'}, {-80, 0, 31, L'C'},   {-80.1, 0, 31, L' '},
        {10, 180, 1, L'P'},    {10, 540, 1, L'P'},    {10, -545, 60, L'P'},
    };
    for (const auto& row : rows) {
        const UtmPosition utm = UtmPosition::FromLatLon(row.lat, row.lon);
        EXPECT_EQ(utm.zone, row.zone) << row.lat << ", " << row.lon;
        EXPECT_EQ(utm.band, row.band) << row.lat << ", " << row.lon;
    }
    const UtmPosition bad = UtmPosition::FromLatLon(std::nan(""), 10);
    EXPECT_EQ(bad.zone, 0);
    // NaN is unequal even to itself, so EXPECT_EQ could not test for it.
    EXPECT_TRUE(std::isnan(bad.easting));
}

// Reference positions computed independently of this code, to the metre, and never rounded
// twice: the Washington easting lies 0.006 m above a whole metre.
TEST_F(CoordDispTest, UtmReferencePositions)
{
    // Eastings below 500,000 lie west of the zone's central meridian: longitude 5.3221 in zone 32
    // is measured from 9 degrees east. The southern row's northing includes the false 10,000 km.
    const struct
    {
        double lat;
        double lon;
        std::wstring expected;
    } rows[] = {
        {38.89037, -77.031959, L"UTM 18S 323770, 4306573"},
        {-33.8568, 151.2153, L"UTM 56H 334901, 6252289"},
        {60.3913, 5.3221, L"UTM 32V 297354, 6700648"},
        {78.2232, 15.6267, L"UTM 33X 514279, 8683355"},
        {82.5, -62.3, L"UTM 20X 510200, 9160705"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            UnitsDisp::GetCoordString(row.lat, row.lon, COORD_UTM, SIGN_LETTERS, ANGLE_DEGREES),
            row.expected);
    }
}
