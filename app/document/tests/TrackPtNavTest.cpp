/*
 * Checks that navigators over track points give the same answers as a plain scan of validity
 * flags. One shared checker puts every question, with indexes beyond both ends, to the navigator
 * and to a brute-force reference. A single navigator is compared over random tracks. A composite
 * is compared with the flags of its members' points joined into one track. Further tests fix when
 * changes become visible: a navigator's lists wait for its rebuild, and a composite's counts wait
 * for a recount after that.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/model/TrackPtNav.h"
#include "app/document/model/TrackPtNavX.h"

namespace {

// What every navigator question means, answered by scanning a list of validity flags.
class BruteForce
{
public:
    explicit BruteForce(std::vector<bool> valid) : m_valid(std::move(valid)) {}

    int Count() const { return static_cast<int>(m_valid.size()); }
    // Kind 1 takes valid points, 2 filtered ones and any other number all points. The same numbers
    // go to the navigator, so they must agree with its own constants.
    bool Matches(int i, int kind) const
    {
        return kind == 1 ? m_valid[i] : kind == 2 ? !m_valid[i] : true;
    }
    int Next(int index, int kind) const
    {
        // The index itself is left out. A negative index starts at 0, and one at or past the last
        // point finds nothing.
        for (int i = std::max(index + 1, 0); i < Count(); ++i) {
            if (Matches(i, kind))
                return i;
        }
        return -1;
    }
    int Prev(int index, int kind) const
    {
        // The mirror of Next: an index beyond the end starts at the last point, and 0 or less
        // finds nothing.
        for (int i = std::min(index - 1, Count() - 1); i >= 0; --i) {
            if (Matches(i, kind))
                return i;
        }
        return -1;
    }
    std::vector<int> List(bool valid) const
    {
        std::vector<int> list;
        for (int i = 0; i < Count(); ++i) {
            if (m_valid[i] == valid)
                list.push_back(i);
        }
        return list;
    }
    // The place in the valid list of the first valid point at or after the index. With flags 0, 1,
    // 1, 0 the list is {1, 2}: index 2 gives 1, and index 3 gives 2, one past the last ordinal.
    // Without valid points it is -1.
    int OrdinalFrom(int index) const
    {
        const std::vector<int> valid = List(true);
        if (valid.empty())
            return -1;
        int ordinal = 0;
        while (ordinal < static_cast<int>(valid.size()) && valid[ordinal] < index)
            ++ordinal;
        return ordinal;
    }

private:
    std::vector<bool> m_valid;
};

// Asks the navigator every question for every index from -3 to n + 3 and every ordinal from
// -2 to the valid count + 2.
void ExpectSameAnswers(const TrackPtNavI& nav, const BruteForce& truth, const std::string& what)
{
    SCOPED_TRACE(what);
    const std::vector<int> valid = truth.List(true);
    const std::vector<int> filtered = truth.List(false);
    EXPECT_EQ(nav.GetValidCount(), static_cast<int>(valid.size()));
    EXPECT_EQ(nav.GetFilteredCount(), static_cast<int>(filtered.size()));
    EXPECT_EQ(nav.GetTotalCount(), truth.Count());
    EXPECT_EQ(nav.GetFirstValid(), valid.empty() ? -1 : valid.front());
    EXPECT_EQ(nav.GetLastValid(), valid.empty() ? -1 : valid.back());
    // The leftover 42 shows that the call replaces the list's content instead of appending to it.
    std::vector<int> list{42};
    nav.GetValidList(list);
    EXPECT_EQ(list, valid);
    nav.GetFilteredList(list);
    EXPECT_EQ(list, filtered);
    for (int i = -3; i <= truth.Count() + 3; ++i) {
        for (int kind = 0; kind <= 2; ++kind) {
            EXPECT_EQ(nav.GetNext(i, kind), truth.Next(i, kind))
                << "next " << i << " kind " << kind;
            EXPECT_EQ(nav.GetPrev(i, kind), truth.Prev(i, kind))
                << "prev " << i << " kind " << kind;
        }
        EXPECT_EQ(nav.GetValidOrdinalFrom(i), truth.OrdinalFrom(i)) << "ordinal from " << i;
    }
    for (int k = -2; k <= static_cast<int>(valid.size()) + 2; ++k) {
        // An ordinal outside the valid list, negative or too large, must give -1.
        const int expected = k >= 0 && k < static_cast<int>(valid.size()) ? valid[k] : -1;
        EXPECT_EQ(nav.GetValidByOrdinal(k), expected) << "ordinal " << k;
    }
}

std::vector<bool> Flags(const boost::shared_ptr<TrackData>& data)
{
    std::vector<bool> flags;
    for (const TrackPoint& point : data->points)
        flags.push_back(point.IsValid());
    return flags;
}

// The generator is passed by reference, so each call carries its sequence on and gives a different
// track.
boost::shared_ptr<TrackData> RandomTrack(std::mt19937& random, int n, double filteredShare)
{
    return TrackMaker::Data(TrackMaker::RandomWalk(random, n, filteredShare));
}

struct Shape
{
    const char* name;
    double filteredShare;
};

const Shape kShapes[] = {{"all valid", 0}, {"all filtered", 1}, {"mixed", 0.4}};

}  // namespace

TEST(TrackPtNav, AnswersAsAScanOfThePoints)
{
    // The fixed seed brings a failing track back on the next run.
    std::mt19937 random(20);
    ExpectSameAnswers(TrackPtNav(TrackMaker::Data({})), BruteForce({}), "empty");
    for (const Shape& shape : kShapes) {
        for (int n : {1, 2, 3, 8, 40}) {
            const auto data = RandomTrack(random, n, shape.filteredShare);
            ExpectSameAnswers(TrackPtNav(data), BruteForce(Flags(data)),
                              std::string(shape.name) + " n=" + std::to_string(n));
        }
    }
}

TEST(TrackPtNav, NextAndPreviousReadTheCurrentStatusWithinTheRebuiltPoints)
{
    const auto data = TrackMaker::Data(
        {TrackMaker::Point(0, 0, 1), TrackMaker::Point(0, 0, 2), TrackMaker::Point(0, 0, 3)});
    TrackPtNav nav(data);
    // Changed after construction without a rebuild: GetNext reads the point's present status and
    // passes over it, while the counts stay as they were.
    data->points[1].SetFilterReason(12);
    EXPECT_EQ(nav.GetNext(0, TrackPtNavI::VALID), 2);
    EXPECT_EQ(nav.GetValidCount(), 3);  // the lists wait for the rebuild
    data->points.pop_back();            // a point gone behind its back is never read
    EXPECT_EQ(nav.GetNext(0, TrackPtNavI::VALID), -1);
    // Two points remain, and the second is filtered, so the search from beyond the end gets back
    // to 0.
    EXPECT_EQ(nav.GetPrev(5, TrackPtNavI::VALID), 0);
    EXPECT_EQ(nav.GetPrev(5, TrackPtNavI::FILTERED), -1);  // none at the last rebuild
    nav.Rebuild();
    EXPECT_EQ(nav.GetValidCount(), 1);
    EXPECT_EQ(nav.GetTotalCount(), 2);
}

namespace {

// Member tracks, their navigators and the composite over them, beside one navigator over all
// their points laid end to end.
struct Composite
{
    // The composite holds plain pointers to navigators owned by members. These stay valid as the
    // vector grows, because each navigator is allocated on its own.
    explicit Composite(const std::vector<boost::shared_ptr<TrackData>>& tracks)
    {
        auto joined = boost::make_shared<TrackData>();
        for (const auto& track : tracks) {
            members.push_back(std::make_unique<TrackPtNav>(track));
            composite.AddMember(members.back().get());
            // The points are copied, so later changes to a member track do not reach the joined
            // one.
            joined->points.insert(joined->points.end(), track->points.begin(), track->points.end());
        }
        all = joined;
    }

    std::vector<std::unique_ptr<TrackPtNav>> members;
    TrackPtNavX composite;
    boost::shared_ptr<TrackData> all;
};

std::vector<TrackPoint> Points(const std::vector<bool>& valid)
{
    std::vector<TrackPoint> points;
    for (bool flag : valid)
        points.push_back(TrackMaker::Point(0, 0, points.size() + 1, flag));
    return points;
}

}  // namespace

TEST(TrackPtNavX, AnswersAsOneNavigatorOverTheJoinedPoints)
{
    struct Row
    {
        const char* name;
        std::vector<std::vector<bool>> members;
    };
    // The rows aim at the borders between members. In the second, the joined flags are 1, 0, 0, 1,
    // 1, so the next valid point after 0 is 3, across two empty members.
    const Row rows[] = {
        {"3 valid; 2 filtered + 1 valid; empty", {{1, 1, 1}, {0, 0, 1}, {}}},
        {"empty first and between", {{}, {1, 0}, {}, {}, {0, 1, 1}}},
        {"a member without valid points", {{1}, {0, 0, 0}, {1, 1}}},
        {"all filtered", {{0, 0}, {0}}},
        {"no members", {}},
        {"empty members only", {{}, {}}},
    };
    for (const Row& row : rows) {
        std::vector<boost::shared_ptr<TrackData>> tracks;
        for (const auto& member : row.members)
            tracks.push_back(TrackMaker::Data(Points(member)));
        Composite both(tracks);
        ExpectSameAnswers(both.composite, BruteForce(Flags(both.all)), row.name);
    }
}

TEST(TrackPtNavX, RandomCompositesAnswerAsTheirJoinedPoints)
{
    std::mt19937 random(2020);
    std::uniform_int_distribution<int> memberCount(0, 6);
    std::uniform_int_distribution<int> pointCount(0, 5);
    for (int round = 0; round < 60; ++round) {
        std::vector<boost::shared_ptr<TrackData>> tracks(memberCount(random));
        // The rounds take the three shapes in turn, 20 rounds each.
        for (auto& track : tracks)
            track = RandomTrack(random, pointCount(random), kShapes[round % 3].filteredShare);
        Composite both(tracks);
        ExpectSameAnswers(both.composite, BruteForce(Flags(both.all)),
                          "round " + std::to_string(round));
    }
}

TEST(TrackPtNavX, ValidPointsAcrossMembers)
{
    // The joined flags are 1, 1, 1, 0, 0, 1, so the valid list is {0, 1, 2, 5} and its last entry
    // lies in the second member.
    Composite both({TrackMaker::Data(Points({1, 1, 1})), TrackMaker::Data(Points({0, 0, 1}))});
    EXPECT_EQ(both.composite.GetNext(2, TrackPtNavI::VALID), 5);
    EXPECT_EQ(both.composite.GetValidByOrdinal(3), 5);
    EXPECT_EQ(both.composite.GetValidOrdinalFrom(3), 3);
}

TEST(TrackPtNavX, RecountTakesTheMembersCountsAgain)
{
    const auto first = TrackMaker::Data(Points({1, 1}));
    Composite both({first, TrackMaker::Data(Points({1}))});
    first->points.push_back(TrackMaker::Point(0, 0, 9, false));
    // The member must be rebuilt before the composite recounts, since the recount takes the
    // members' own counts.
    both.members[0]->Rebuild();
    EXPECT_EQ(both.composite.GetTotalCount(), 3);
    both.composite.Recount();
    EXPECT_EQ(both.composite.GetTotalCount(), 4);
    // The second member moves from 2 to 3 because the first has grown to three points. The new
    // point at 2 is filtered, so the next valid one after 1 is 3.
    EXPECT_EQ(both.composite.GetMemberStart(1), 3);
    EXPECT_EQ(both.composite.GetNext(1, TrackPtNavI::VALID), 3);
    both.composite.Clear();
    EXPECT_EQ(both.composite.GetTotalCount(), 0);
    EXPECT_EQ(both.composite.GetNext(-1, TrackPtNavI::ANY), -1);
}
