#include "trackbase/TrackInfo.h"

namespace TrackInfo {

bool operator==(const Node& a, const Node& b)
{
    return a.name == b.name && a.desc == b.desc && a.flag == b.flag;
}

bool operator==(const Segment& a, const Segment& b)
{
    return static_cast<const Node&>(a) == static_cast<const Node&>(b) && a.extra == b.extra;
}

bool operator==(const Link& a, const Link& b)
{
    return a.text == b.text && a.type == b.type && a.href == b.href;
}

bool operator==(const Person& a, const Person& b)
{
    return a.name == b.name && a.email == b.email && a.link == b.link;
}

bool operator==(const Copyright& a, const Copyright& b)
{
    return a.year == b.year && a.license == b.license && a.author == b.author;
}

bool operator==(const WholeFile& a, const WholeFile& b)
{
    return static_cast<const Node&>(a) == static_cast<const Node&>(b) &&
           a.metadataName == b.metadataName && a.creator == b.creator && a.extra == b.extra &&
           a.keywords == b.keywords && a.links == b.links && a.author == b.author &&
           a.copyright == b.copyright;
}

}  // namespace TrackInfo
