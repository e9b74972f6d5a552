/*
 * Checks how a palette is read from XML: the parameter and aggregate codes, the name, the colour
 * stops, the step and the error text left by a failed load. Samples are written to a temporary
 * file first, because loading starts from a path. The load result travels with the palette, so a
 * test can look at the error text after a failure as well as at the colours after a success. The
 * last test covers the palette that has no colour mixer.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/mapview/palettes/Palette.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Takes the value element whole, but only the stops for inside the colors element, whose step
// stays 2.5. The non-ASCII letter in the name makes the name check cover the decoding from UTF-8
// to wide text too.
std::string PaletteXml(const std::string& value, const std::string& colors)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<palette name=\"Höhe\">" + value +
           "<colors step=\"2.5\">" + colors + "</colors></palette>\n";
}

// One stop is written with the leading # and one without, so both spellings go through a full
// load.
const std::string kTwoStops =
    "<color rgb=\"#0000ff\" value=\"0\"/><color rgb=\"ff0000\" value=\"10\"/>";

struct LoadedPalette
{
    bool ok;
    Palette palette;
};

LoadedPalette LoadText(const std::string& xml)
{
    const std::string path = TestPaths::MakeTempDir() + "/palette.xml";
    TestFiles::Write(path, xml);
    LoadedPalette loaded{false, Palette()};
    loaded.ok = loaded.palette.Load(String::Utf8ToWide(path));
    return loaded;
}

}  // namespace

TEST(Palette, LoadsParameterAggregateAndStops)
{
    // Case does not matter in the names, and HR and Heart_Rate give the same code. A row without
    // an aggregate expects 1, as does median; MIN expects 0 and max 2.
    const struct
    {
        const char* value;
        int parameter;
        int aggregate;
    } rows[] = {
        {"<value parameter=\"speed\" aggregate=\"max\"/>", PaletteParameter::SPEED, 2},
        {"<value parameter=\"HR\" aggregate=\"MIN\"/>", PaletteParameter::HEART_RATE, 0},
        {"<value parameter=\"Heart_Rate\"/>", PaletteParameter::HEART_RATE, 1},
        {"<value parameter=\"gps_heading\" aggregate=\"median\"/>", PaletteParameter::GPS_HEADING,
         1},
    };
    for (const auto& row : rows) {
        const LoadedPalette loaded = LoadText(PaletteXml(row.value, kTwoStops));
        ASSERT_TRUE(loaded.ok) << row.value;
        EXPECT_EQ(loaded.palette.GetName(), L"Höhe");
        EXPECT_EQ(loaded.palette.GetParameterCode(), row.parameter) << row.value;
        EXPECT_EQ(loaded.palette.GetAggregateCode(), row.aggregate) << row.value;
        const auto mixer = loaded.palette.GetColorMixer();
        ASSERT_TRUE(mixer);
        EXPECT_EQ(mixer->GetStep(), 2.5);
        // Values beyond the stops at 0 and 10 take the colour of the nearer end: -1 gives blue and
        // 11 gives red, with the alpha byte on top set to opaque.
        EXPECT_EQ(mixer->GetColor(-1), 0xFF0000FFu);
        EXPECT_EQ(mixer->GetColor(11), 0xFFFF0000u);
    }
}

TEST(Palette, ReadsColoursAndStepsLocaleFree)
{
    EXPECT_EQ(Palette::ParseRgb("#12ab9F"), Palette::ParseRgb("12ab9F"));
    EXPECT_EQ(Palette::ParseRgb("12ab9F"), (RgbTriple{0x12, 0xab, 0x9f}));
    // Anything but six hex digits after the optional # gives a default triple instead of an error.
    EXPECT_EQ(Palette::ParseRgb("fff"), RgbTriple{});
    EXPECT_EQ(Palette::ParseRgb("#12ab9"), RgbTriple{});
    EXPECT_EQ(Palette::ParseRgb("zz0000"), RgbTriple{});

    const std::string value = "<value parameter=\"elevation\"/>";
    // A step that is absent, zero, negative or not a number does not fail the load; it becomes
    // 1.0.
    const char* const steps[] = {"", " step=\"0\"", " step=\"-3\"", " step=\"abc\""};
    for (const char* step : steps) {
        const std::string xml = "<palette name=\"p\">" + value + "<colors" + step +
                                "><color rgb=\"000000\" value=\"0.5\"/>"
                                "<color rgb=\"ffffff\" value=\"4.5\"/></colors></palette>";
        const LoadedPalette loaded = LoadText(xml);
        ASSERT_TRUE(loaded.ok) << step;
        EXPECT_EQ(loaded.palette.GetColorMixer()->GetStep(), 1.0) << step;
        // Fractional stops show a reader that stops at the decimal point: 4.5 would come back as
        // 4.
        EXPECT_EQ(loaded.palette.GetColorMixer()->GetMinimum(), 0.5) << step;
        EXPECT_EQ(loaded.palette.GetColorMixer()->GetMaximum(), 4.5) << step;
    }
}

TEST(Palette, ReportsWhyAFileDoesNotLoad)
{
    const struct
    {
        std::string xml;
        std::wstring error;
    } rows[] = {
        {"<palettes/>", L"No palette tag."},
        {"<palette name=\"x\"><colors/></palette>", L"No value tag."},
        {"<palette><value parameter=\"pace\"/></palette>", L"Unknown parameter."},
        {"<palette><value/></palette>", L"Unknown parameter."},
    };
    for (const auto& row : rows) {
        const LoadedPalette loaded = LoadText(row.xml);
        EXPECT_FALSE(loaded.ok) << row.xml;
        EXPECT_EQ(loaded.palette.GetErrorText(), row.error) << row.xml;
    }
    const std::string brokenPath = TestPaths::MakeTempDir() + "/broken.xml";
    TestFiles::Write(brokenPath, "<palette name=\"x\"><value");
    Palette broken;
    EXPECT_FALSE(broken.Load(String::Utf8ToWide(brokenPath)));
    // The expected text comes from loading the same file again through the helper, so the parser's
    // wording is not fixed here.
    TiXmlDocument document;
    TinyXmlHelper::LoadFromFile(document, String::Utf8ToWide(brokenPath).c_str());
    EXPECT_EQ(broken.GetErrorText(),
              String::Utf8ToWide(TinyXmlHelper::GetErrorDescription(document)));
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(broken.GetErrorText().empty());
    Palette missing;
    EXPECT_FALSE(missing.Load(L"/nonexistent/palette.xml"));
    EXPECT_FALSE(missing.GetErrorText().empty());
}

TEST(Palette, NoPaletteKeepsTrackColours)
{
    RegisterMapViewResources();
    const NoPalette none;
    EXPECT_EQ(none.GetName(), L"Segments");
    EXPECT_EQ(none.GetParameterCode(), PaletteParameter::NONE);
    // The pointer is empty here, so code that colours by value has to test it before use.
    EXPECT_FALSE(none.GetColorMixer());
}
