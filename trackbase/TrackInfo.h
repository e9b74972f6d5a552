#pragma once

#include <string>
#include <vector>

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

// A folder (a track of a file) carries exactly the node's members.
struct Folder : Node
{
};

struct Segment : Node
{
    std::wstring extra;  // kept and copied; the readers leave it empty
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
};

bool operator==(const WholeFile& a, const WholeFile& b);
inline bool operator!=(const WholeFile& a, const WholeFile& b)
{
    return !(a == b);
}

}  // namespace TrackInfo
