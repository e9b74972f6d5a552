// The point list's row navigators and the position codes of the rows' points.
#include <memory>

#include <gtest/gtest.h>

#include "app/document/tests/TreeOutline.h"
#include "app/shell/points/PtListNav.h"

using namespace TreeOutline;

namespace {

// Checks two ways of listing the points of a track: one navigator gives a row to each point, the
// other just to the valid ones. A table describes a file by the validity flags of its segments;
// the test builds that file, merges it into a holder and compares row count, both mappings between
// rows and point indexes, position codes and point times. Indexes run through the whole file,
// while times restart in each segment, so LocalIndex translates between the two.
struct NavCase
{
    const char* name;
    std::vector<std::vector<bool>> segments;  // one file; the navigator on the file when > 1
    bool all;
    int count;
    std::vector<int> rowToIndex;  // rows 0.. and one past the end
    std::vector<int> indexToRow;  // indexes 0.. and one past the end
    // 1 is first, 2 last, 3 inside and 0 no such row. Filtered points before a segment's first
    // valid point also count as first and those after its last valid point as last, so {v, v, f,
    // f, v, f} gives 1 3 3 3 2 2. A single point is last, not first.
    std::vector<int> codes;       // position code of each row, then of the row past the end
};

// The index within its segment of a point of the file.
int LocalIndex(const std::vector<std::vector<bool>>& segments, int index)
{
    // Takes off the size of each segment passed: with two segments of three points, index 4
    // becomes 1 in the second. An index past the end runs out of segments and gives -1.
    for (const auto& segment : segments) {
        if (index < int(segment.size()))
            return index;
        index -= int(segment.size());
    }
    return -1;
}

}  // namespace

TEST(PtListNav, RowsIndexesAndCodesByTable)
{
    const bool v = true, f = false;
    // With valid points only, a filtered index maps to the row of the next valid point, or to the
    // row count if none follows. In {v, v, f, f, v, f} indexes 2 and 3 both give row 2, the row of
    // point 4, and index 5 gives 3.
    const NavCase cases[] = {
        {"all, segment",
         {{v, v, f, f, v, f}},
         true,
         6,
         {0, 1, 2, 3, 4, 5, -1},
         {0, 1, 2, 3, 4, 5, 6},
         {1, 3, 3, 3, 2, 2, 0}},
        {"valid only, segment",
         {{v, v, f, f, v, f}},
         false,
         3,
         {0, 1, 4, -1},
         {0, 1, 2, 2, 2, 3, 3},
         {1, 3, 2, 0}},
        {"valid only, filtered first",
         {{f, v, v, f}},
         false,
         2,
         {1, 2, -1},
         {0, 0, 1, 2, 2},
         {1, 2, 0}},
        {"valid only, none valid", {{f, f, f}}, false, 0, {-1}, {0, 0, 0, 0}, {0}},
        {"all, none valid", {{f, f}}, true, 2, {0, 1, -1}, {0, 1, 2}, {1, 2, 0}},
        {"all, one point", {{v}}, true, 1, {0, -1}, {0, 1}, {2, 0}},
        {"all, two segments",
         {{v, f, v}, {f, v, v}},
         true,
         6,
         {0, 1, 2, 3, 4, 5, -1},
         {0, 1, 2, 3, 4, 5, 6},
         {1, 3, 2, 1, 1, 2, 0}},
        {"valid only, two segments",
         {{v, f, v}, {f, v, v}},
         false,
         4,
         {0, 2, 4, 5, -1},
         {0, 1, 1, 2, 2, 3, 4},
         {1, 2, 1, 2, 0}},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackTreeHolder holder;
        Folder folder;
        for (const auto& valid : c.segments)
            folder.segments.push_back(Marked(valid));
        const auto source = Build({folder});
        const auto merged = DocumentFixtures::Merge(holder, *source);
        // One segment is listed by its own id, several by the id of their file, which is what
        // makes indexes run on across segments.
        const int track = c.segments.size() > 1 ? merged.file : merged.segments[0];
        std::unique_ptr<PtListNavI> nav;
        if (c.all)
            nav = std::make_unique<PtListNavAll>(holder, track);
        else
            nav = std::make_unique<PtListNavValidOnly>(holder, track);
        EXPECT_EQ(nav->ShowsAll(), c.all);
        EXPECT_EQ(nav->GetCount(), c.count);
        // Stays -1 when filtered points are listed too or no valid point exists; the start time is
        // then not compared.
        const int firstValid = nav->ShowsAll() ? -1 : nav->RowToIndex(0);
        if (firstValid >= 0) {
            EXPECT_EQ(nav->GetStartTime(), At(LocalIndex(c.segments, firstValid) * 10));
        }
        for (size_t row = 0; row < c.rowToIndex.size(); ++row)
            EXPECT_EQ(nav->RowToIndex(int(row)), c.rowToIndex[row]) << "row " << row;
        for (size_t index = 0; index < c.indexToRow.size(); ++index)
            EXPECT_EQ(nav->IndexToRow(int(index)), c.indexToRow[index]) << "index " << index;
        for (size_t row = 0; row < c.codes.size(); ++row) {
            TrackPointEx point;
            EXPECT_EQ(nav->GetPoint(int(row), point), c.codes[row]) << "row " << row;
            // The cache answers the same row alike.
            EXPECT_EQ(nav->GetPoint(int(row), point), c.codes[row]) << "row " << row;
            // Code 0 means that the row has no point, so there is no time to compare.
            if (c.codes[row] != 0) {
                EXPECT_EQ(point.time, At(LocalIndex(c.segments, nav->RowToIndex(int(row))) * 10))
                    << "row " << row;
            }
        }
    }
}
