/*
 * Sets a colour as RGB, as hue, lightness and saturation, or as hue, luma and chroma, and checks
 * the conversions between them. Setting RGB updates both of the other models, whereas setting one
 * of those updates RGB and leaves the remaining model's values alone. Components are whole numbers
 * from 0 to 255, so round trips need a tolerance.
 */
#include <gtest/gtest.h>

#include "core/TnvColor.h"

TEST(TnvColor, DefaultIsBlack)
{
    TnvColor c;
    EXPECT_EQ(c.GetR() + c.GetG() + c.GetB(), 0);
    EXPECT_EQ(c.GetHue(), 0);
    EXPECT_EQ(c.GetLuma(), 0);
}

TEST(TnvColor, FromRgb)
{
    struct Row
    {
        int r, g, b;
        double hue, lum, sat, luma, chroma;
    };
    // In the last row the lightness is (255 + 128) / 510, about 0.75, and the saturation is the
    // spread of 127 over 510 - 383 = 127, thus 1. Greys have no spread, and their hue is given as
    // 0.
    const Row rows[] = {
        {255, 0, 0, 0, 0.5, 1, 0.30, 1},
        {0, 255, 0, 120, 0.5, 1, 0.59, 1},
        {0, 0, 255, 240, 0.5, 1, 0.11, 1},
        {128, 128, 128, 0, 128.0 / 255, 0, 128.0 / 255, 0},
        {255, 255, 0, 60, 0.5, 1, 0.89, 1},  // red wins the tie
        {255, 128, 128, 0, 383.0 / 510, 127.0 / 127, 0.30 + 0.70 * 128 / 255, 127.0 / 255},
    };
    for (const Row& row : rows) {
        TnvColor c;
        c.SetRGB(row.r, row.g, row.b);
        EXPECT_NEAR(c.GetHue(), row.hue, 1e-9) << row.r << "," << row.g << "," << row.b;
        EXPECT_NEAR(c.GetLum(), row.lum, 1e-9);
        EXPECT_NEAR(c.GetSat(), row.sat, 1e-9);
        EXPECT_NEAR(c.GetLuma(), row.luma, 1e-9);
        EXPECT_NEAR(c.GetChroma(), row.chroma, 1e-9);
    }
}

TEST(TnvColor, HlcRoundTripAndBlack)
{
    TnvColor c;
    // Luma 0.30 is the weight of red alone, so with full chroma it yields pure red.
    c.SetHLC(0, 0.30, 1);
    EXPECT_EQ(c.GetR(), 255);
    EXPECT_EQ(c.GetG(), 0);
    EXPECT_EQ(c.GetB(), 0);
    c.SetHLC(200, 0, 0.7);
    EXPECT_EQ(c.GetR() + c.GetG() + c.GetB(), 0);
    for (int hue = 0; hue < 360; hue += 30) {
        TnvColor shade;
        shade.SetHLC(hue, 0.5, 0.3);
        TnvColor back;
        back.SetRGB(shade.GetR(), shade.GetG(), shade.GetB());
        EXPECT_NEAR(back.GetLuma(), 0.5, 0.01) << hue;
        EXPECT_NEAR(back.GetChroma(), 0.3, 0.01) << hue;
    }
}

TEST(TnvColor, HlsToRgb)
{
    TnvColor c;
    c.SetHLS(0, 0.5, 1);
    EXPECT_EQ(c.GetR(), 255);
    EXPECT_EQ(c.GetG(), 0);
    c.SetHLS(240, 0.25, 1);
    // Lightness 0.25 at full saturation puts blue at 0.5, and 127.5 is cut off to 127, not
    // rounded.
    EXPECT_EQ(c.GetB(), 127);
    c.SetHLS(0, 0.5, 0);
    EXPECT_EQ(c.GetG(), 127);
}

TEST(TnvColor, OtherModelKeepsItsValues)
{
    TnvColor c;
    c.SetRGB(10, 200, 30);
    // These values come from SetRGB and stay after SetHLS, so they describe the earlier colour
    // until RGB is set again.
    double luma = c.GetLuma(), chroma = c.GetChroma();
    c.SetHLS(300, 0.4, 0.6);
    EXPECT_EQ(c.GetLuma(), luma);
    EXPECT_EQ(c.GetChroma(), chroma);
    c.SetRGB(10, 200, 30);
    double lum = c.GetLum(), sat = c.GetSat();
    c.SetHLC(50, 0.2, 0.1);
    EXPECT_EQ(c.GetLum(), lum);
    EXPECT_EQ(c.GetSat(), sat);
}

// Out-of-range inputs saturate instead of wrapping around the byte.
TEST(TnvColor, OutOfRangeComponentsAreClamped)
{
    TnvColor c;
    c.SetRGB(300, -20, 256);
    EXPECT_EQ(c.GetR(), 255);
    EXPECT_EQ(c.GetG(), 0);
    EXPECT_EQ(c.GetB(), 255);
    c.SetHLS(0, 1.5, 0);
    EXPECT_EQ(c.GetR(), 255);
    // By the usual HLS formula the upper bound is 0.9 + 1.5 - 1.35 = 1.05, or about 267 as a
    // component, which has to be held at 255.
    c.SetHLS(0, 0.9, 1.5);  // m2 above 1
    EXPECT_EQ(c.GetR(), 255);
    c.SetHLC(0, 1, 1);
    EXPECT_EQ(c.GetR(), 255);
}
