/*
 * Reads a palette from XML into a PaletteImpl, which the getters then answer from. Load checks the
 * parts in turn, translates the keywords into codes and feeds the colour stops to a
 * RangeColorMixer. A failed check leaves through Fail, which keeps the reason for GetErrorText.
 * Copies of a Palette share one PaletteImpl, so loading one changes what the others return.
 */
#include "app/mapview/palettes/Palette.h"

#include <tinyxml.h>
#include <boost/make_shared.hpp>

#include "app/mapview/view/MapViewStringIds.h"
#include "commonui/Translator.h"
#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace {

struct Keyword
{
    const wchar_t* text;
    int code;
};

// The texts must be in lower case, because LookUp lowers only the keyword it is given. Two
// spellings may share a code, as "heart_rate" and "hr" do.
const Keyword kParameters[] = {
    {L"speed", PaletteParameter::SPEED},
    {L"elevation", PaletteParameter::ELEVATION},
    {L"steepness", PaletteParameter::STEEPNESS},
    {L"heart_rate", PaletteParameter::HEART_RATE},
    {L"hr", PaletteParameter::HEART_RATE},
    {L"cadence", PaletteParameter::CADENCE},
    {L"temperature", PaletteParameter::TEMPERATURE},
    {L"gps_speed", PaletteParameter::GPS_SPEED},
    {L"heading", PaletteParameter::HEADING},
    {L"gps_heading", PaletteParameter::GPS_HEADING},
};

const Keyword kAggregates[] = {
    {L"min", PaletteAggregate::MIN},
    {L"avg", PaletteAggregate::AVG},
    {L"max", PaletteAggregate::MAX},
};

template <size_t N>
int LookUp(const Keyword (&table)[N], std::wstring keyword, int otherwise)
{
    String::ToLower(keyword);
    for (const Keyword& entry : table)
        if (keyword == entry.text)
            return entry.code;
    return otherwise;
}

// A number attribute; missing or unreadable gives the default.
double ReadNumber(TiXmlElement& element, const char* name, double otherwise)
{
    double value = otherwise;
    const char* text = element.Attribute(name);
    // After a failed parse the default itself is returned, so it does not matter what the parse
    // left in value.
    if (!text || !String::ParseDouble(text, value))
        return otherwise;
    return value;
}

}  // namespace

std::wstring NoPalette::GetName() const
{
    return Translator::LoadStr(MapViewStringId::SEGMENTS);
}

// Created at once, so the getters have an object to read even before Load.
Palette::Palette() : m_impl(boost::make_shared<PaletteImpl>()) {}

int Palette::ParameterCode(std::wstring keyword)
{
    return LookUp(kParameters, std::move(keyword), PaletteParameter::UNKNOWN);
}

int Palette::AggregateCode(std::wstring keyword)
{
    // An unknown aggregate quietly becomes the average, while an unknown parameter makes Load
    // fail.
    return LookUp(kAggregates, std::move(keyword), PaletteAggregate::AVG);
}

RgbTriple Palette::ParseRgb(const std::string& text)
{
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6)
        return {};
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = String::HexDigitValue(digits[2 * c]);
        const int low = String::HexDigitValue(digits[2 * c + 1]);
        if (high < 0 || low < 0)
            return {};
        // Two digits make one channel: "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
        // then 0.
        channels[c] = high * 16 + low;
    }
    return {channels[0], channels[1], channels[2]};
}

bool Palette::Fail(const std::wstring& text)
{
    m_impl->errorText = text;
    return false;
}

bool Palette::Load(const std::wstring& path)
{
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, path.c_str()))
        return Fail(String::Utf8ToWide(TinyXmlHelper::GetErrorDescription(document)));
    TiXmlElement* root = document.FirstChildElement("palette");
    if (!root)
        return Fail(L"No palette tag.");
    // Stored before the later checks, so a palette that fails them already has its name.
    m_impl->name = TinyXmlHelper::GetAttribute(TiXmlHandle(root), "name");
    TiXmlElement* value = root->FirstChildElement("value");
    if (!value)
        return Fail(L"No value tag.");
    const int parameter =
        ParameterCode(TinyXmlHelper::GetAttribute(TiXmlHandle(value), "parameter"));
    if (parameter == PaletteParameter::UNKNOWN)
        return Fail(L"Unknown parameter.");
    m_impl->parameterCode = parameter;
    m_impl->aggregateCode =
        AggregateCode(TinyXmlHelper::GetAttribute(TiXmlHandle(value), "aggregate"));

    // Kept local until it is built; a load that fails earlier does not touch the stored mixer.
    auto mixer = boost::make_shared<RangeColorMixer>();
    double step = 1.0;
    if (TiXmlElement* colors = root->FirstChildElement("colors")) {
        step = ReadNumber(*colors, "step", 1.0);
        for (TiXmlElement* color = colors->FirstChildElement("color"); color;
             color = color->NextSiblingElement("color")) {
            const char* rgb = color->Attribute("rgb");
            // A stop without "rgb" becomes black, and one without "value" sits at 0.
            mixer->AddStop(ParseRgb(rgb ? rgb : ""), ReadNumber(*color, "value", 0.0));
        }
    }
    // Zero, negative and NaN steps become 1. Without a "colors" element the palette still loads,
    // and its mixer, having no stops, answers NO_RANGE_COLOR.
    mixer->Build(step > 0 ? step : 1.0);
    m_impl->mixer = mixer;
    return true;
}
