#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Time.h"
#include "gpsdata/ShareCount.h"

// The geocache description a GPX waypoint may carry in its "groundspeak:cache" element.

struct GsUser
{
    int id = 0;
    std::wstring name;
};

struct GsAttribute
{
    int id = 0;
    int inc = 0;
    std::wstring text;
};

// flag: "html" of a description, "encoded" of a log text.
struct GsText
{
    std::wstring text;
    bool flag = false;
};

struct GsLog
{
    int id = 0;
    Time date;
    std::wstring type;
    GsUser finder;
    GsText text;
    double latitude = 0;
    double longitude = 0;
};

struct GsTravelBug
{
    int id = 0;
    std::wstring ref;
    std::wstring name;
};

// Shared by the waypoints copied from one another, like Gpx::WptAttributes.
struct GsCache
{
    int id = 0;
    bool available = false;
    bool archived = false;
    std::vector<std::pair<std::wstring, std::wstring>> extraAttributes;  // never filled
    std::wstring name;
    std::wstring placedBy;
    GsUser owner;
    std::wstring type;
    std::wstring container;
    std::vector<GsAttribute> attributes;
    int difficulty = 0;  // in half points
    int terrain = 0;     // in half points
    std::wstring country;
    std::wstring state;
    GsText shortDescription;
    GsText longDescription;
    std::wstring encodedHints;
    std::vector<GsLog> logs;
    std::vector<GsTravelBug> travelBugs;
    Gpx::ShareCount shareCount;
};
