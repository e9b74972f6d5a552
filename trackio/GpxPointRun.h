#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A stretch of a track segment's text that the stream parser hands out whole, so that the
// points in it are found on a worker rather than one by one on the reading thread.
namespace GpxPointRun {

// "<trkpt" followed by a byte that ends the name; false too when fewer than 7 bytes remain.
bool StartsPoint(const char* p, const char* end);

// Finds the "trkpt" elements the text holds, separated by nothing but white space, as the
// stream parser finds them one at a time: each point's begin and end offset from begin (points
// found so far are kept). Returns where the regular run of points ends, the end of its last
// point or 0. It stops before the first thing the parser would not take as a plain point: text,
// a comment or another element, a point that XmlScanner::Element does not find whole within
// the text under those limits, or a point with crowded elements. The parser reads from there on
// by itself, and so gives whatever it gives there (a refusal, NOT_STREAMABLE, the skeleton's
// share) as if it had read every point alone.
size_t Split(const char* begin, const char* end, size_t maxDepth, size_t maxNodes,
             std::vector<uint32_t>& begins, std::vector<uint32_t>& ends);

}  // namespace GpxPointRun
