#include <vector>

#include <QPointF>

#include <gtest/gtest.h>

#include "app/mapview/tracks/DashCutter.h"

namespace {

using Line = std::vector<QPointF>;

std::vector<Line> Cut(DashCutter& cutter, const Line& line)
{
    std::vector<Line> dashes;
    cutter.Cut(line.data(), static_cast<int>(line.size()),
               [&dashes](const QPointF* points, int count) {
                   dashes.emplace_back(points, points + count);
               });
    return dashes;
}

}  // namespace

// The pattern runs on across vertices and starts afresh with each line; the inset takes the ends
// of each dash inwards, and a dash no longer than twice the inset is its middle point.
TEST(DashCutterTest, CutsThePatternAcrossVerticesAndInsetsEachDash)
{
    struct Row
    {
        const char* what;
        std::vector<double> pattern;
        double inset;
        Line line;
        std::vector<Line> dashes;
    };
    const Row rows[] = {
        {"straight", {4, 2}, 0, {{0, 0}, {10, 0}}, {{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}}},
        {"inset", {4, 2}, 1, {{0, 0}, {10, 0}}, {{{1, 0}, {3, 0}}, {{7, 0}, {9, 0}}}},
        {"a dot", {2, 2}, 1, {{0, 0}, {5, 0}}, {{{1, 0}}, {{4.5, 0}}}},
        {"round a corner", {6, 2}, 0, {{0, 0}, {3, 0}, {3, 5}}, {{{0, 0}, {3, 0}, {3, 3}}}},
        {"one point", {4, 2}, 1, {{7, 7}}, {{{7, 7}}}},
        {"no pattern is solid", {}, 0, {{0, 0}, {9, 0}}, {{{0, 0}, {9, 0}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DashCutter cutter(row.pattern, row.inset);
        EXPECT_EQ(Cut(cutter, row.line), row.dashes);
        EXPECT_EQ(Cut(cutter, row.line), row.dashes);  // afresh
    }
}
