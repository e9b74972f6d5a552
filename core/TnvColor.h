#pragma once

// One colour in three models at once: RGB bytes, HLS (hue in degrees, lightness, saturation)
// and HLC (hue, luma, chroma). Setting RGB fills both other models; setting HLS or HLC
// recomputes only the RGB bytes, so the third model keeps its earlier values.
// Components out of range are clamped to 0-255, never wrapped.
class TnvColor
{
public:
    TnvColor() = default;

    void SetRGB(int r, int g, int b);
    int GetR() const { return m_red; }
    int GetG() const { return m_green; }
    int GetB() const { return m_blue; }

    void SetHLS(double hue, double lum, double sat);
    void SetHLC(double hue, double luma, double chroma);
    double GetHue() const { return m_hue; }
    double GetSat() const { return m_sat; }
    double GetLum() const { return m_lum; }
    double GetLuma() const { return m_luma; }
    double GetChroma() const { return m_chroma; }

private:
    void FromRGB();
    void FromHLS();
    void FromHLC();

    unsigned char m_red = 0;
    unsigned char m_green = 0;
    unsigned char m_blue = 0;
    double m_hue = 0;
    double m_sat = 0;
    double m_lum = 0;
    double m_chroma = 0;
    double m_luma = 0;
};
