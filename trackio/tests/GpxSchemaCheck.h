#pragma once

#include <string>
#include <vector>

// Checks written GPX 1.1 documents against the structure the GPX 1.1 schema gives, on tables of
// its own (not the writer's): shared by the tests of what a save keeps.
namespace GpxSchemaCheck {

// What breaks the schema: a GPX element where the schema has no place for it, children out of
// the schema's order or more of them than it allows, a value outside a GPX type's choices, an
// extension in GPX's own namespace, a namespace prefix without a declaration. Empty when the
// document keeps to the schema (or, when it is no XML, holds the parser's error).
std::vector<std::string> Problems(const std::string& xml);

// Every element and attribute of the original with its value, as "path=value", that the
// saved document lacks: what a save lost. GPX 1.0 parts are looked for where GPX 1.1 keeps
// them (the root's time in the metadata, url and urlname as a link, a track point's course and
// speed in the own extension); a waypoint's course and speed, which GPX 1.1 has no place for,
// and the root's attributes are not looked for. Numbers compare to the precision the writer
// keeps, times to the millisecond; a speed or course only has to be there.
std::vector<std::string> Lost(const std::string& original, const std::string& saved);

}  // namespace GpxSchemaCheck
