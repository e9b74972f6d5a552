/*
 * Compares the descriptive records by value. Folder, Segment and WholeFile compare their Node part
 * first and hand their kept pointers to SameKept, which looks at the contents behind them and
 * treats null and an empty object alike. The pool of point elements is the exception, compared by
 * identity.
 */
#include "trackbase/TrackInfo.h"

namespace TrackInfo {

namespace {

// Two kept parts are equal when both hold the same; a missing one holds nothing.
template <class Kept>
bool SameKept(const std::shared_ptr<const Kept>& a, const std::shared_ptr<const Kept>& b)
{
    if (!a || !b)
        return (!a || a->IsEmpty()) && (!b || b->IsEmpty());
    // The pointer test spares comparing the contents when both records share one object, as copies
    // of a record do.
    return a == b || *a == *b;
}

}  // namespace

bool operator==(const Node& a, const Node& b)
{
    return a.name == b.name && a.desc == b.desc && a.flag == b.flag;
}

bool operator==(const Folder& a, const Folder& b)
{
    // The casts select Node's operator; without them the comparison would pick this one again and
    // recurse without end.
    return static_cast<const Node&>(a) == static_cast<const Node&>(b) && SameKept(a.kept, b.kept);
}

bool operator==(const Segment& a, const Segment& b)
{
    return static_cast<const Node&>(a) == static_cast<const Node&>(b) && a.extra == b.extra &&
           SameKept(a.kept, b.kept);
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

bool operator==(const KeptFileParts& a, const KeptFileParts& b)
{
    // hasBounds is known to be equal once the boxes are reached, so testing one side is enough,
    // and box values without bounds are ignored. points compares addresses: two pools with the
    // same records still differ.
    return a.namespaces == b.namespaces && a.document == b.document && a.metadata == b.metadata &&
           a.hasBounds == b.hasBounds &&
           (!a.hasBounds ||
            (a.bounds.min.x == b.bounds.min.x && a.bounds.min.y == b.bounds.min.y &&
             a.bounds.max.x == b.bounds.max.x && a.bounds.max.y == b.bounds.max.y)) &&
           a.points == b.points && a.pointsLeftOut == b.pointsLeftOut &&
           a.pointExtrasLeftOut == b.pointExtrasLeftOut &&
           a.waypointsLeftOut == b.waypointsLeftOut && a.routesLeftOut == b.routesLeftOut;
}

bool KeptFileParts::IsEmpty() const
{
    // Through SameKept, parts that hold only namespaces equal a null pointer, yet two non-null
    // parts with different namespaces are unequal.
    return document.IsEmpty() && metadata.IsEmpty() && !hasBounds && !points && LeftOutCount() == 0;
}

bool operator==(const WholeFile& a, const WholeFile& b)
{
    return static_cast<const Node&>(a) == static_cast<const Node&>(b) &&
           a.metadataName == b.metadataName && a.creator == b.creator && a.extra == b.extra &&
           a.keywords == b.keywords && a.links == b.links && a.author == b.author &&
           a.copyright == b.copyright && SameKept(a.kept, b.kept);
}

}  // namespace TrackInfo
