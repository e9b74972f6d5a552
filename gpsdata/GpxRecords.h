#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Time.h"
#include "external/math/TAABox2.h"

// Plain records mirroring the descriptive elements of a GPX 1.0 or 1.1 document.
namespace Gpx {

enum Version
{
    VERSION_NONE = 0,
    VERSION_1_0 = 1,
    VERSION_1_1 = 2  // every version text other than "1.0"
};

struct Link
{
    std::wstring text;  // the link's title
    std::wstring type;  // its MIME type
    std::wstring href;

    bool IsEmpty() const { return href.empty(); }
};

struct Email
{
    std::wstring id;      // before the at sign
    std::wstring domain;  // after it
};

struct Person
{
    std::wstring name;
    Email email;
    Link link;

    // An e-mail counts only when both its id and its domain are given.
    bool IsEmpty() const;
};

struct Copyright
{
    int year = 0;
    std::wstring license;
    std::wstring author;

    bool IsEmpty() const { return author.empty(); }
};

// The attributes of the root element.
struct Header
{
    std::wstring xmlns;
    Version version = VERSION_NONE;
    std::wstring creator;
    // Every other root attribute in document order, names in lower case.
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
};

struct Metadata
{
    std::wstring name;
    std::wstring desc;
    Person author;
    Copyright copyright;
    std::vector<Link> links;
    Time time;
    std::wstring keywords;
    // (min longitude, min latitude) to (max longitude, max latitude); all 0 when not given.
    TAABox2<double> bounds;
};

// The descriptive elements of a trk.
struct TrackAttributes
{
    std::wstring name;
    std::wstring cmt;
    std::wstring desc;
    std::wstring src;
    std::vector<Link> links;
    std::wstring type;
};

}  // namespace Gpx
