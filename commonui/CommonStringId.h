#pragma once

// Ids of the common UI library's own string table (XmlResources): the names of units and sizes,
// the compass letters, two file messages and the label of a language the program does not know.
// Translation files name the texts by these numbers, so they never change.
namespace CommonStringId {

// Sizes, then sizes per second, each in the order of BytesDisp::Units.
constexpr unsigned KILOBYTES = 60002;
constexpr unsigned MEGABYTES = 60003;
constexpr unsigned GIGABYTES = 60004;
constexpr unsigned KILOBYTES_PER_SECOND = 60028;
constexpr unsigned MEGABYTES_PER_SECOND = 60029;
constexpr unsigned GIGABYTES_PER_SECOND = 60030;

constexpr unsigned KILOMETRES = 60011;
constexpr unsigned MILES = 60012;
constexpr unsigned FEET = 60013;
constexpr unsigned METRES = 60014;
constexpr unsigned NAUTICAL_MILES = 60015;
constexpr unsigned KILOMETRES_PER_HOUR = 60020;
constexpr unsigned METRES_PER_SECOND = 60021;
constexpr unsigned MILES_PER_HOUR = 60022;
constexpr unsigned KNOTS = 60023;
constexpr unsigned METRES_PER_SECOND_SQUARED = 60025;
constexpr unsigned FEET_PER_SECOND_SQUARED = 60026;
constexpr unsigned STANDARD_GRAVITY = 60027;
// The measuring systems.
constexpr unsigned METRES_AND_KILOMETRES = 60034;
constexpr unsigned FEET_AND_MILES = 60035;
constexpr unsigned FEET_AND_NAUTICAL_MILES = 60036;
constexpr unsigned METRES_AND_NAUTICAL_MILES = 60037;
constexpr unsigned CELSIUS = 60038;
constexpr unsigned FAHRENHEIT = 60039;
constexpr unsigned BEATS_PER_MINUTE = 60040;
constexpr unsigned REVOLUTIONS_PER_MINUTE = 60041;
constexpr unsigned STEPS_PER_MINUTE = 60042;
constexpr unsigned PIXEL = 60051;

constexpr unsigned NORTH = 60211;
constexpr unsigned SOUTH = 60212;
constexpr unsigned EAST = 60213;
constexpr unsigned WEST = 60214;

constexpr unsigned REPLACE_QUESTION = 62050;  // "%1 already exists. Replace?"
constexpr unsigned FILE_VANISHED = 62051;     // "The file %1 does not exist anymore."
constexpr unsigned OTHER_LANGUAGE = 60820;

}  // namespace CommonStringId
