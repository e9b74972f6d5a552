#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// One colour without alpha, each channel 0..255.
struct RgbTriple
{
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const RgbTriple& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// (1 - t) * a + t * b per channel, rounded and clamped to 0..255.
RgbTriple BlendColors(const RgbTriple& a, const RgbTriple& b, double t);
// 0xAARRGGBB, opaque.
std::uint32_t ToArgb(const RgbTriple& color);

// Turns a value into an ARGB colour. Held through a shared pointer.
class ColorMixerI
{
public:
    virtual ~ColorMixerI() = default;
    virtual std::uint32_t GetColor(double value) const = 0;
    virtual double GetMinimum() const { return 0.0; }
    virtual double GetMaximum() const { return 0.0; }
    virtual double GetStep() const { return 0.0; }
};

// One colour for every value.
class SimpleColorMixer : public ColorMixerI
{
public:
    explicit SimpleColorMixer(std::uint32_t argb) : m_argb(argb) {}
    std::uint32_t GetColor(double) const override { return m_argb; }

private:
    std::uint32_t m_argb;
};

// Colour stops blended into a table of colours, one entry per step from the smallest stop
// value to the largest. Values outside the stops take the first or last entry; NaN, no value,
// takes NO_RANGE_COLOR.
class RangeColorMixer : public ColorMixerI
{
public:
    // The table never grows beyond this many entries: a finer step is raised to fit.
    static constexpr int MAX_TABLE_SIZE = 10000;
    // The colour of a mixer with several stops but no usable range, and of no value.
    static constexpr std::uint32_t NO_RANGE_COLOR = 0xFF808080;

    // Stops with a value that is not finite are left out.
    void AddStop(const RgbTriple& color, double value);
    void Build(double step);
    std::uint32_t GetColor(double value) const override;
    double GetMinimum() const override { return m_minimum; }
    double GetMaximum() const override { return m_maximum; }
    double GetStep() const override { return m_step; }

    using Entry = std::pair<RgbTriple, double>;
    const std::vector<Entry>& GetTable() const { return m_table; }

private:
    void FillTable();

    std::vector<Entry> m_stops;
    std::vector<Entry> m_table;
    double m_minimum = 0.0;
    double m_maximum = 1.0;
    double m_range = 1.0;
    double m_step = 0.0;
};
