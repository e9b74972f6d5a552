/*
 * Turns the "groundspeak:cache" element of a waypoint into a GsCache record. ReadGsCache finds the
 * element and fills the record field by field; users, texts, attributes, logs and travel bugs go
 * through small readers that each build one value from one element. Children are looked up without
 * a test for presence, since FirstChildElement on a null TiXmlHandle gives another null handle.
 */
#include "gpsdata/GsCacheReader.h"

#include <cmath>
#include <limits>

#include "core/TimeConv.h"
#include "gpsdata/GpxReadUtil.h"

using GpxReadUtil::ChildText;
using GpxReadUtil::ForEachChild;
using GpxReadUtil::IntAttribute;

namespace {

// Three spellings of true are known; other text, such as "1" or "yes", counts as false.
bool FlagAttribute(TiXmlHandle handle, const char* name)
{
    const std::string value = TinyXmlHelper::GetAttributeA(handle, name);
    return value == "True" || value == "true" || value == "TRUE";
}

// A rating such as 3.5 as a count of half points, truncated toward zero; 0 when the text holds
// no number, clamped where the count would not fit.
int HalfPoints(TiXmlHandle handle)
{
    // "3.5" gives 7; "1.7" gives 3.4, which the cast below cuts to 3.
    const double halves = 2 * String::AtofA(TinyXmlHelper::GetTextA(handle, std::string()));
    // Must come before the clamp: fmin and fmax drop a NaN operand, so NaN would come out as the
    // largest int.
    if (std::isnan(halves))
        return 0;
    // Converting a double outside the range of int is undefined, so the value, infinity included,
    // is brought within the limits first.
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, halves)));
}

GsUser ReadUser(TiXmlHandle handle)
{
    GsUser user;
    user.id = IntAttribute(handle, "id");
    user.name = TinyXmlHelper::GetText(handle, std::wstring());
    return user;
}

// The flag is an attribute of the same element that holds the text; the caller names it because
// descriptions and logs use different ones.
GsText ReadText(TiXmlHandle handle, const char* flagName)
{
    GsText text;
    text.text = TinyXmlHelper::GetText(handle, std::wstring());
    text.flag = FlagAttribute(handle, flagName);
    return text;
}

GsAttribute ReadAttribute(TiXmlHandle handle)
{
    GsAttribute attribute;
    attribute.id = IntAttribute(handle, "id");
    attribute.inc = IntAttribute(handle, "inc");
    attribute.text = TinyXmlHelper::GetText(handle, std::wstring());
    return attribute;
}

// Date, type, finder and text come from child elements of the log, its id from an attribute.
GsLog ReadLog(TiXmlHandle handle)
{
    GsLog log;
    log.id = IntAttribute(handle, "id");
    log.date = TimeConv::FromXmlTime(
        TinyXmlHelper::GetTextA(handle.FirstChildElement("groundspeak:date"), std::string()));
    log.type = ChildText(handle, "groundspeak:type");
    log.finder = ReadUser(handle.FirstChildElement("groundspeak:finder"));
    log.text = ReadText(handle.FirstChildElement("groundspeak:text"), "encoded");
    // The position lies in the attributes of this child, not in its text.
    const TiXmlHandle position = handle.FirstChildElement("groundspeak:log_wpt");
    log.latitude = GpxReadUtil::NumberAttribute(position, "lat");
    log.longitude = GpxReadUtil::NumberAttribute(position, "lon");
    return log;
}

GsTravelBug ReadTravelBug(TiXmlHandle handle)
{
    GsTravelBug bug;
    bug.id = IntAttribute(handle, "id");
    bug.ref = TinyXmlHelper::GetAttribute(handle, "ref");
    bug.name = ChildText(handle, "groundspeak:name");
    return bug;
}

}  // namespace

// Single values are overwritten but list items are added, so a second call on the same record
// would hold each log twice. The share count is not touched.
bool ReadGsCache(TiXmlHandle waypoint, GsCache& cache)
{
    const TiXmlHandle element = waypoint.FirstChildElement("groundspeak:cache");
    // Tested before the first assignment, which is what leaves the record unchanged on false.
    if (!element.ToElement())
        return false;
    cache.id = IntAttribute(element, "id");
    cache.available = FlagAttribute(element, "available");
    cache.archived = FlagAttribute(element, "archived");
    cache.name = ChildText(element, "groundspeak:name");
    cache.placedBy = ChildText(element, "groundspeak:placed_by");
    cache.owner = ReadUser(element.FirstChildElement("groundspeak:owner"));
    cache.type = ChildText(element, "groundspeak:type");
    cache.container = ChildText(element, "groundspeak:container");
    // The plural element is only a wrapper; its children of the singular name are the items. Logs
    // and travel bugs below are nested the same way.
    ForEachChild(element.FirstChildElement("groundspeak:attributes"), "groundspeak:attribute",
                 [&](TiXmlHandle item) { cache.attributes.push_back(ReadAttribute(item)); });
    cache.difficulty = HalfPoints(element.FirstChildElement("groundspeak:difficulty"));
    cache.terrain = HalfPoints(element.FirstChildElement("groundspeak:terrain"));
    cache.country = ChildText(element, "groundspeak:country");
    cache.state = ChildText(element, "groundspeak:state");
    cache.shortDescription =
        ReadText(element.FirstChildElement("groundspeak:short_description"), "html");
    cache.longDescription =
        ReadText(element.FirstChildElement("groundspeak:long_description"), "html");
    cache.encodedHints = ChildText(element, "groundspeak:encoded_hints");
    ForEachChild(element.FirstChildElement("groundspeak:logs"), "groundspeak:log",
                 [&](TiXmlHandle item) { cache.logs.push_back(ReadLog(item)); });
    ForEachChild(element.FirstChildElement("groundspeak:travelbugs"), "groundspeak:travelbug",
                 [&](TiXmlHandle item) { cache.travelBugs.push_back(ReadTravelBug(item)); });
    return true;
}
