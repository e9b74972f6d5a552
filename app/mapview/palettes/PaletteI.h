#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "app/mapview/palettes/ColorMixer.h"

// How tracks are coloured: by which point parameter, aggregated how over a drawn segment, and
// through which mixer. Held through a shared pointer.
class PaletteI
{
public:
    virtual ~PaletteI() = default;
    virtual std::wstring GetName() const = 0;
    // PaletteParameter code; 1 means that each track keeps its own colour.
    virtual int GetParameterCode() const = 0;
    // PaletteAggregate code.
    virtual int GetAggregateCode() const = 0;
    // Null for the entry that keeps the tracks' own colours.
    virtual boost::shared_ptr<ColorMixerI> GetColorMixer() const = 0;
};

namespace PaletteParameter {
constexpr int UNKNOWN = 0;
constexpr int NONE = 1;
constexpr int SPEED = 2;
constexpr int ELEVATION = 3;
constexpr int STEEPNESS = 5;
constexpr int HEART_RATE = 6;
constexpr int CADENCE = 7;
constexpr int TEMPERATURE = 8;
constexpr int GPS_SPEED = 9;
constexpr int HEADING = 10;
constexpr int GPS_HEADING = 11;
}  // namespace PaletteParameter

namespace PaletteAggregate {
constexpr int MIN = 0;
constexpr int AVG = 1;
constexpr int MAX = 2;
}  // namespace PaletteAggregate
