/*
 * Cuts text into whole "trkpt" elements without building a tree: Split skips white space, asks
 * StartsPoint, lets XmlScanner::Element find the end and records both offsets, until something
 * does not fit.
 */
#include "trackio/GpxPointRun.h"

#include <cstring>

#include "external/tinyxmlhelper/XmlScanner.h"

namespace GpxPointRun {

bool StartsPoint(const char* p, const char* end)
{
    static const char start[] = "<trkpt";
    const size_t length = sizeof(start) - 1;
    // The strict comparison makes p[length] readable; that byte rules out longer names such as
    // "<trkpts".
    return static_cast<size_t>(end - p) > length && std::memcmp(p, start, length) == 0 &&
           !XmlScanner::IsNameChar(static_cast<unsigned char>(p[length]));
}

size_t Split(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
             std::vector<uint32_t>& begins, std::vector<uint32_t>& ends)
{
    const char* regularEnd = begin;
    for (;;) {
        const char* p = regularEnd;
        while (p < end && XmlScanner::IsSpace(static_cast<unsigned char>(*p)))
            ++p;
        if (!StartsPoint(p, end))
            break;
        XmlInputGuard::MarkupCounts counts;
        const char* after = nullptr;
        if (XmlScanner::Element(p, end, maxDepth, maxNodes, counts, after) !=
                XmlScanner::COMPLETE ||
            counts.crowdedAttributes != 0)
            break;
        begins.push_back(static_cast<uint32_t>(p - begin));
        ends.push_back(static_cast<uint32_t>(after - begin));
        // Moves only past a complete point, so white space after the last one is left to the
        // caller.
        regularEnd = after;
    }
    return static_cast<size_t>(regularEnd - begin);
}

}  // namespace GpxPointRun
