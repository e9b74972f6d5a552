#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "app/mapview/palettes/PaletteI.h"

// The first entry of every palette list: each track keeps its own colour.
class NoPalette : public PaletteI
{
public:
    std::wstring GetName() const override;
    int GetParameterCode() const override { return PaletteParameter::NONE; }
    int GetAggregateCode() const override { return PaletteAggregate::AVG; }
    boost::shared_ptr<ColorMixerI> GetColorMixer() const override { return {}; }
};

struct PaletteImpl
{
    std::wstring name;
    int parameterCode = PaletteParameter::UNKNOWN;
    int aggregateCode = PaletteAggregate::AVG;
    boost::shared_ptr<ColorMixerI> mixer;
    std::wstring errorText;
};

// A palette read from its XML file: a "palette" root named by its "name" attribute, a "value"
// child naming the parameter and aggregate, and "colors" with a step and "color" stops.
class Palette : public PaletteI
{
public:
    Palette();

    // False when the file does not load; GetErrorText says why.
    bool Load(const std::wstring& path);
    const std::wstring& GetErrorText() const { return m_impl->errorText; }

    std::wstring GetName() const override { return m_impl->name; }
    int GetParameterCode() const override { return m_impl->parameterCode; }
    int GetAggregateCode() const override { return m_impl->aggregateCode; }
    boost::shared_ptr<ColorMixerI> GetColorMixer() const override { return m_impl->mixer; }

    // Keywords are compared in lower case; an unknown parameter gives 0, an unknown aggregate
    // 1 (average).
    static int ParameterCode(std::wstring keyword);
    static int AggregateCode(std::wstring keyword);
    // Six hexadecimal digits, optionally after "#"; anything else is black.
    static RgbTriple ParseRgb(const std::string& text);

private:
    bool Fail(const std::wstring& text);

    boost::shared_ptr<PaletteImpl> m_impl;
};
