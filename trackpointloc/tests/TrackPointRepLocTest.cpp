/*
 * Checks the display texts of a point against a table, in two measuring systems and two locales.
 * One point carries every value the table asks for and another carries as little as possible, and
 * each row names a getter with the texts expected for both. The expected texts are written once as
 * the C locale gives them and turned into German ones by swapping the decimal point. Locale and
 * measuring system are shared state, so each test sets them before it compares and the fixture
 * resets the locale afterwards. Grouping of thousands and the fix types have a test of their own.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "commonui/OptUnits.h"
#include "core/Locale.h"
#include "core/RegistryKey.h"
#include "testsupport/SettingsTestEnv.h"
#include "trackpointloc/TrackPointRepLoc.h"

namespace {

TrackPointEx FullPoint()
{
    TrackPointEx point(TVector3<double>(11.5, 48.1, 219.96), Time(2008, 5, 12, 15, 22, 24, 500));
    point.SetGpsSpeed(36.54);
    point.SetGpsAzimuth(271.25);
    point.SetHdop(1.2);
    point.SetVdop(2.3);
    point.SetPdop(3.4);
    point.SetSatInView(9);
    point.SetPosFixType(FIX_3D);
    point.SetHeartRate(142);
    point.SetCadence(88);
    point.SetTemperature(-3.26f);
    CalcTrackParams calc;
    calc.legLength = 12.345;
    calc.distanceFromStart = 12345.678;
    calc.speed = 44.44f;
    calc.acceleration = -0.126f;
    calc.accelerationSize = 0.5f;
    calc.accelerationTang = 0.25f;
    calc.accelerationNorm = 0.376f;
    calc.heading = 359.6f;
    // The calculated values reach the point only through this call, so calc must be filled in
    // before it.
    point.SetCalculated(calc);
    return point;
}

// The C locale's text as the German locale writes it (no grouping in any case below).
std::wstring German(std::wstring text)
{
    // Replaces every full stop, which is right only while the decimal point is the sole one in a
    // text.
    for (wchar_t& c : text)
        if (c == L'.')
            c = L',';
    return text;
}

// One getter with its expected texts. The getter takes the object as an argument, so the same row
// serves the full and the bare point.
struct Row
{
    const char* name;
    std::function<std::wstring(const TrackPointRepLoc&)> get;
    const wchar_t* metric;    // FullPoint() in metres and kilometres
    const wchar_t* imperial;  // FullPoint() in feet and miles
    const wchar_t* bare;      // a point without time, elevation, receiver or calculated values
};

// Imperial texts come from the unrounded metric value: 12345.678 m is 7.671 miles, so "7.67", and
// -0.126 m/s² is -0.413 ft/s², so "-0.41". Quantities without a unit to convert have the same text
// in both columns.
const Row kRows[] = {
    {"leg", [](auto& r) { return r.GetLegLengthLoc(1); }, L"12.3", L"40.5", L"0.0"},
    {"elevation", [](auto& r) { return r.GetElevationLoc(0); }, L"220", L"722", L""},
    {"from start", [](auto& r) { return r.GetDistFromStartLoc(2); }, L"12.35", L"7.67", L"0.00"},
    {"speed", [](auto& r) { return r.GetCalcSpeedLoc(1); }, L"44.4", L"27.6", L"0.0"},
    {"accel", [](auto& r) { return r.GetAccelSLoc(2); }, L"-0.13", L"-0.41", L"0.00"},
    {"accel vector", [](auto& r) { return r.GetAccelVLoc(2); }, L"0.50", L"1.64", L"0.00"},
    {"accel tangential", [](auto& r) { return r.GetAccelTLoc(2); }, L"0.25", L"0.82", L"0.00"},
    {"accel radial", [](auto& r) { return r.GetAccelNLoc(2); }, L"0.38", L"1.23", L"0.00"},
    // 359.6 rounds to a full turn.
    {"heading", [](auto& r) { return r.GetCalcHeadingLoc(); }, L"0\u00B0", L"0\u00B0", L"0\u00B0"},
    {"gps speed", [](auto& r) { return r.GetGpsSpeedLoc(1); }, L"36.5", L"22.7", L""},
    {"gps heading", [](auto& r) { return r.GetGpsHeadingLoc(); }, L"271\u00B0", L"271\u00B0", L""},
    {"hdop", [](auto& r) { return r.GetHdopLoc(1); }, L"1.2", L"1.2", L""},
    {"vdop", [](auto& r) { return r.GetVdopLoc(1); }, L"2.3", L"2.3", L""},
    {"pdop", [](auto& r) { return r.GetPdopLoc(1); }, L"3.4", L"3.4", L""},
    {"satellites", [](auto& r) { return r.GetSatCountLoc(); }, L"9", L"9", L""},
    {"fix", [](auto& r) { return r.GetPosQualityLoc(); }, L"3D", L"3D", L""},
    {"heart rate", [](auto& r) { return r.GetHeartRateLoc(); }, L"142", L"142", L""},
    {"cadence", [](auto& r) { return r.GetCadenceLoc(); }, L"88", L"88", L""},
    // Celsius whatever the measuring system.
    {"temperature", [](auto& r) { return r.GetTemperatureLoc(1); }, L"-3.3", L"-3.3", L""},
};

}  // namespace

class TrackPointRepLocTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }
    // The tests leave "C" or "de_DE" set, and this keeps that choice from reaching tests that run
    // later.
    void TearDown() override { Locale::Initialize(); }

    // The setting stays in force until the next call, so a test must choose a system before it
    // compares any text with a unit.
    static void UseSystem(int system)
    {
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(system);
    }
};

TEST_F(TrackPointRepLocTest, ValuesByTableInBothSystemsAndLocales)
{
    // Both objects are made once, before any locale or system is chosen, so the loops also show
    // that the texts follow later changes.
    const TrackPointRepLoc full(FullPoint());
    TrackPointEx nothing;
    nothing.ClearElevation();
    const TrackPointRepLoc bare(nothing);
    for (const char* locale : {"C", "de_DE"}) {
        Locale::Initialize(locale);
        // Compared as a std::string, because == on two char pointers would compare addresses.
        const bool german = std::string(locale) == "de_DE";
        const auto local = [german](const wchar_t* text) {
            return german ? German(text) : std::wstring(text);
        };
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(locale) + " " + row.name);
            // Set again for every row, since the row before ended in feet and miles.
            UseSystem(UnitsConv::METRIC);
            EXPECT_EQ(row.get(full), local(row.metric));
            EXPECT_EQ(row.get(bare), local(row.bare));
            UseSystem(UnitsConv::FEET_AND_MILES);
            EXPECT_EQ(row.get(full), local(row.imperial));
        }
    }
}

TEST_F(TrackPointRepLocTest, FixTypesAndGrouping)
{
    // make_pair turns the literals into plain pointers, so the three pairs have one type although
    // "None" is longer than "2D".
    for (const auto& fix : {std::make_pair(FIX_NONE, L"None"), std::make_pair(FIX_2D, L"2D"),
                            std::make_pair(FIX_3D, L"3D")}) {
        TrackPointEx point;
        point.SetPosFixType(fix.first);
        EXPECT_EQ(TrackPointRepLoc(point).GetPosQualityLoc(), fix.second);
    }
    TrackPointEx far;
    // 2345678 m is 2345.678 km, large enough for a thousands separator.
    far.distanceFromStart = 2345678;
    UseSystem(UnitsConv::METRIC);
    Locale::Initialize("de_DE");
    // German writes a point between thousands and a comma before decimals, so this text is spelled
    // out instead of being made by German().
    EXPECT_EQ(TrackPointRepLoc(far).GetDistFromStartLoc(2), L"2.345,68");
    Locale::Initialize("C");
    EXPECT_EQ(TrackPointRepLoc(far).GetDistFromStartLoc(2), L"2345.68");
}
