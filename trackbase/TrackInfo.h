#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "external/math/TAABox2.h"
#include "trackbase/KeptElements.h"

class PointExtrasPool;

// Descriptive records of the track tree's elements, laid out like GPX metadata so that the
// GPX reader and writer map them field by field. Plain values: copies are deep.
namespace TrackInfo {

// The part every file, folder and segment record has.
struct Node
{
    std::wstring name;
    std::wstring desc;
    bool flag = false;
};

bool operator==(const Node& a, const Node& b);
inline bool operator!=(const Node& a, const Node& b)
{
    return !(a == b);
}

// A folder (a track of a file): the node's members and what its file said of the track beyond
// them (null for nothing), kept to be written back.
struct Folder : Node
{
    std::shared_ptr<const KeptElements> kept;
};

bool operator==(const Folder& a, const Folder& b);
inline bool operator!=(const Folder& a, const Folder& b)
{
    return !(a == b);
}

struct Segment : Node
{
    std::wstring extra;  // kept and copied; the readers leave it empty
    // What its file said of the segment beyond name and desc; null for nothing.
    std::shared_ptr<const KeptElements> kept;
};

bool operator==(const Segment& a, const Segment& b);
inline bool operator!=(const Segment& a, const Segment& b)
{
    return !(a == b);
}

struct Link
{
    std::wstring text;
    std::wstring type;
    std::wstring href;

    // A link without an address is empty, whatever its caption.
    bool IsEmpty() const { return href.empty(); }
};

bool operator==(const Link& a, const Link& b);
inline bool operator!=(const Link& a, const Link& b)
{
    return !(a == b);
}

struct Person
{
    std::wstring name;
    std::wstring email;  // the whole address as one text
    Link link;

    bool IsEmpty() const { return name.empty() && email.empty() && link.IsEmpty(); }
};

bool operator==(const Person& a, const Person& b);
inline bool operator!=(const Person& a, const Person& b)
{
    return !(a == b);
}

struct Copyright
{
    int year = 0;  // 0: no year given
    std::wstring license;
    std::wstring author;

    // The year alone does not make a copyright.
    bool IsEmpty() const { return license.empty() && author.empty(); }
};

bool operator==(const Copyright& a, const Copyright& b);
inline bool operator!=(const Copyright& a, const Copyright& b)
{
    return !(a == b);
}

// What a loaded file holds beyond its tracks and the metadata the records below carry, kept to
// be written back: the document's other parts (waypoints, routes, extensions), the metadata's,
// the namespace declarations they need, the bounds, and the kept elements of its points.
struct KeptFileParts
{
    // Prefix and URI (UTF-8) of each namespace the kept elements use besides the writer's own.
    std::vector<std::pair<std::string, std::string>> namespaces;
    KeptElements document;
    KeptElements metadata;
    bool hasBounds = false;
    TAABox2<double> bounds;  // (min longitude, min latitude) to (max longitude, max latitude)
    // The pool of the points' ids; null when no point keeps anything.
    std::shared_ptr<const PointExtrasPool> points;
    // What a save of the file cannot write back: track points that no point of the tree holds
    // (those without a position), points whose kept elements found no room, and waypoints and
    // routes beyond the bytes a load keeps.
    size_t pointsLeftOut = 0;
    size_t pointExtrasLeftOut = 0;
    size_t waypointsLeftOut = 0;
    size_t routesLeftOut = 0;

    // Nothing to write back and nothing left out (namespaces alone do not count).
    bool IsEmpty() const;
    size_t LeftOutCount() const
    {
        return pointsLeftOut + pointExtrasLeftOut + waypointsLeftOut + routesLeftOut;
    }
};

bool operator==(const KeptFileParts& a, const KeptFileParts& b);

// The record of a loaded file, the root of its subtree. The node's name is the name the tree
// shows; metadataName is the name the document gives itself.
struct WholeFile : Node
{
    std::wstring metadataName;
    std::wstring creator;
    std::wstring extra;  // kept and copied; the readers leave it empty
    std::wstring keywords;
    std::vector<Link> links;
    Person author;
    Copyright copyright;
    // Null for a file that keeps nothing.
    std::shared_ptr<const KeptFileParts> kept;
};

bool operator==(const WholeFile& a, const WholeFile& b);
inline bool operator!=(const WholeFile& a, const WholeFile& b)
{
    return !(a == b);
}

}  // namespace TrackInfo
