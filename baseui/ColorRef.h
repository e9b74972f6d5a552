#pragma once

#include <cstdint>

#include <QColor>

// A colour as the settings store and the track colours keep it: 0x00BBGGRR (red in the low
// byte). Pens and brushes take ARGB (0xAARRGGBB) or QColor; these convert between them.
typedef std::uint32_t ColorRef;

namespace ColorRefs {

constexpr ColorRef Make(int red, int green, int blue)
{
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int Red(ColorRef color)
{
    return static_cast<int>(color & 0xFF);
}
constexpr int Green(ColorRef color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int Blue(ColorRef color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

// Opaque ARGB of the colour (the high byte of a ColorRef is ignored).
constexpr std::uint32_t ToArgb(ColorRef color, int alpha = 255)
{
    return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) |
           (static_cast<std::uint32_t>(Red(color)) << 16) |
           (static_cast<std::uint32_t>(Green(color)) << 8) |
           static_cast<std::uint32_t>(Blue(color));
}
// The colour of an ARGB value, without its alpha.
constexpr ColorRef FromArgb(std::uint32_t argb)
{
    return Make(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF));
}

inline QColor ToQColor(ColorRef color)
{
    return QColor(Red(color), Green(color), Blue(color));
}
inline ColorRef FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return Make(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace ColorRefs
