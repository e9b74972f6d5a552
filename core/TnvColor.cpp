/*
 * Converts a colour between RGB bytes, HLS and HLC. Each setter stores its own model and runs the
 * matching From method, which derives the rest. The hue field is shared by HLS and HLC, so setting
 * one of these models also changes the hue reported for the other. ClampByte turns the computed
 * channels into bytes.
 */
#include "core/TnvColor.h"

#include <algorithm>
#include <cmath>

namespace {

// Fractions are cut off, not rounded: 127.5 gives 127.
unsigned char ClampByte(double value)
{
    if (!(value > 0))  // NaN too
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<unsigned char>(value);
}

// The HLS channel value at hue h for the two HLS bounds.
double HlsComponent(double m1, double m2, double h)
{
    // One turn is enough for a hue of 0 to 360, since callers shift it by at most 120 degrees.
    if (h < 0)
        h += 360;
    else if (h >= 360)
        h -= 360;
    if (h < 60)
        return m1 + (m2 - m1) * h / 60;
    if (h < 180)
        return m2;
    if (h < 240)
        return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

}  // namespace

void TnvColor::SetRGB(int r, int g, int b)
{
    m_red = ClampByte(r);
    m_green = ClampByte(g);
    m_blue = ClampByte(b);
    FromRGB();
}

void TnvColor::SetHLS(double hue, double lum, double sat)
{
    m_hue = hue;
    m_lum = lum;
    m_sat = sat;
    FromHLS();
}

void TnvColor::SetHLC(double hue, double luma, double chroma)
{
    m_hue = hue;
    m_luma = luma;
    m_chroma = chroma;
    FromHLC();
}

void TnvColor::FromRGB()
{
    const double red = m_red, green = m_green, blue = m_blue;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double d = max - min;
    m_lum = (max + min) / 510;
    m_luma = (0.30 * red + 0.59 * green + 0.11 * blue) / 255;
    m_chroma = d / 255;
    // A grey has no hue, and the divisions below would be by zero.
    if (d == 0) {
        m_hue = 0;
        m_sat = 0;
        return;
    }
    m_sat = m_lum <= 0.5 ? d / (max + min) : d / (510 - max - min);
    // Adding 6 keeps the red case positive, and the fold below brings it back under 360. For 255,
    // 128, 0: gc is about 0.498 and bc is 1, so the hue is about 390.1, then 30.1.
    const double rc = (max - red) / d, gc = (max - green) / d, bc = (max - blue) / d;
    if (red == max)
        m_hue = (bc - gc + 6) * 60;
    else if (green == max)
        m_hue = (rc - bc + 2) * 60;
    else
        m_hue = (gc - rc + 4) * 60;
    if (m_hue >= 360)
        m_hue -= 360;
}

void TnvColor::FromHLS()
{
    if (m_sat == 0) {
        m_red = m_green = m_blue = ClampByte(m_lum * 255);
        return;
    }
    // m2 and m1 are the highest and lowest channel values, with the lightness midway. Lightness
    // 0.5 and saturation 1 give 1 and 0; at hue 120 only green gets m2, giving pure green.
    const double m2 = m_lum <= 0.5 ? m_lum * (1 + m_sat) : m_lum + m_sat - m_lum * m_sat;
    const double m1 = 2 * m_lum - m2;
    m_red = ClampByte(HlsComponent(m1, m2, m_hue + 120) * 255);
    m_green = ClampByte(HlsComponent(m1, m2, m_hue) * 255);
    m_blue = ClampByte(HlsComponent(m1, m2, m_hue - 120) * 255);
}

void TnvColor::FromHLC()
{
    if (m_luma == 0) {
        m_red = m_green = m_blue = 0;
        return;
    }
    const double h = m_hue / 60;
    const int sector = static_cast<int>(h);
    const double c = m_chroma;
    // x is the middle channel, rising and falling between 0 and the chroma. Sector 0 keeps the
    // initial values below; hue 360 gives sector 6, which keeps them too, with x = 0, the same as
    // hue 0.
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = c, g = x, b = 0;
    switch (sector) {
        case 1:
            r = x, g = c, b = 0;
            break;
        case 2:
            r = 0, g = c, b = x;
            break;
        case 3:
            r = 0, g = x, b = c;
            break;
        case 4:
            r = x, g = 0, b = c;
            break;
        case 5:
            r = c, g = 0, b = x;
            break;
        default:
            break;
    }
    // The weights add up to 1, so adding m to each channel brings the weighted sum to the wanted
    // luma. Where a channel is then clamped, the resulting luma differs from the one stored.
    const double m = m_luma - (0.30 * r + 0.59 * g + 0.11 * b);
    m_red = ClampByte((r + m) * 255);
    m_green = ClampByte((g + m) * 255);
    m_blue = ClampByte((b + m) * 255);
}
