// Names of files, folders and segments; the span of tree nodes.
#include "app/document/tree/TrackNaming.h"

#include <gtest/gtest.h>

#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/NamerImpl.h"
#include "app/document/tree/TimePeriodCollector.h"
#include "commonui/TimeZones.h"
#include "core/Locale.h"

using namespace TreeOutline;

namespace {

// Tests of automatic names through the live document. Both helpers look the node up afresh, so
// they show its state after the latest change. The flag is true while a name is automatic and
// false once it is the user's own or comes from a saved file.
class TrackNamingTest : public FileCommandsTest
{
protected:
    std::wstring Name(int id) { return TrackTreeHolder::Instance().GetReader()->GetNode(id).name; }
    bool Flag(int id) { return TrackTreeHolder::Instance().GetReader()->GetNode(id).flag; }
};

TEST_F(TrackNamingTest, MergedFileNameByTable)
{
    const double H = 3600;
    struct Case
    {
        std::vector<P> points;
        std::wstring expected;
    } cases[] = {
        {{{0}, {8 * H}}, L"GPS_2012-05-01_100000"},
        {{{0}, {48 * H}}, L"GPS_2012-05-01+2days"},
        {{{0}, {24 * H}}, L"GPS_2012-05-01+1day"},
        {{{0}, {12 * H}}, L"GPS_2012-05-01+1day"},  // half a day rounds up
        {{{0}, {11 * H}}, L"GPS_2012-05-01_100000"},
        // The span runs over valid points only.
        {{{-5 * H, 11, 48, false}, {65}, {70}}, L"GPS_2012-05-01_100105"},
        {{{0, 11, 48, false}, {10, 11, 48, false}}, L"Empty"},
        {{{NO_TIME}, {NO_TIME}}, L"Empty"},
    };
    for (const Case& c : cases) {
        DocumentFixtures::CloseAll();
        const auto file = Open({{L"", {Seg{c.points}}}});
        // The id of the file and that of its only segment must give the same name, since a node's
        // span is taken from the points below it.
        EXPECT_EQ(TrackNaming::MergedFileName({file.file}), c.expected);
        EXPECT_EQ(TrackNaming::MergedFileName({file.segments[0]}), c.expected);
    }
}

TEST_F(TrackNamingTest, MergedFileNameSpansAllIds)
{
    const auto a = Open({{L"", {Walk({3600})}}});
    const auto b = Open({{L"", {Walk({49 * 3600.0})}}});
    // Each track alone is a single moment; only together do they span from hour 1 to hour 49,
    // which is two days. The later one is passed first to show that the order of ids does not
    // matter.
    EXPECT_EQ(TrackNaming::MergedFileName({b.file, a.segments[0]}), L"GPS_2012-05-01+2days");
}

TEST_F(TrackNamingTest, JoinedNameByFlags)
{
    struct Case
    {
        Seg a, b;
        std::wstring name;
        bool flag;
    } cases[] = {
        {{{}, L"Mine", false}, {{}, L"#2", true}, L"Mine", false},
        {{{}, L"#1", true}, {{}, L"Mine", false}, L"Mine", false},
        {{{}, L"#1", true}, {{}, L"#2", true}, L"#1 + #2", true},
        {{{}, L"A", false}, {{}, L"B", false}, L"A + B", false},
        {{{}, L"A", false}, {{}, L"A", false}, L"A", false},
        {{{}, L"", true}, {{}, L"", true}, L"", true},
    };
    for (const Case& c : cases) {
        DocumentFixtures::CloseAll();
        const auto file = Open({{L"", {c.a, c.b}}});
        const int a = file.segments[0], b = file.segments[1];
        // The joined name and its flag are written to the first segment, which is the one read
        // back.
        TrackNaming::JoinSegmentNames(a, b);
        EXPECT_EQ(Name(a), c.name);
        EXPECT_EQ(Flag(a), c.flag) << c.name;
    }
}

TEST_F(TrackNamingTest, NumbersAcrossFoldersAndKeepsNames)
{
    const auto file = Open({{L"", {Walk({0, 10}), Seg{{{20}}, L"Climb", false}}},
                            {L"", {Walk({7200, 7300}), Seg{{{7400, 11, 48, false}}}}}});
    TrackNaming::UpdateNames({file.file}, TrackNaming::DESCENDANTS, false);
    const std::vector<int>& s = file.segments;
    // Numbers go by position in the whole file and do not restart in a folder. Climb keeps its
    // name but still uses up number 2, so the next segment is #3.
    EXPECT_EQ(Name(s[0]), L"#1");
    EXPECT_TRUE(Flag(s[0]));
    EXPECT_EQ(Name(s[1]), L"Climb");
    EXPECT_FALSE(Flag(s[1]));
    EXPECT_EQ(Name(s[2]), L"#3");
    EXPECT_EQ(Name(s[3]), L"#4");
    // The expected date is converted by the same time zone service as the program uses, so the
    // test does not depend on the machine's zone.
    const Time local = TimeZones::GetInstance().FromUtc(At(0));
    EXPECT_EQ(Name(file.folders[0]), Locale::GetDateString(local, false));
    EXPECT_TRUE(Flag(file.folders[0]));
    // The fourth segment holds only a filtered point: it still gets number 4 above, but its
    // automatic name calls it empty.
    EXPECT_EQ(TrackNaming::AutoName(s[3], TrackTreeElemI::SEGMENT), L"- Empty -");
    EXPECT_EQ(TrackNaming::AutoName(s[0], TrackTreeElemI::SEGMENT), L"Segment");
}

TEST_F(TrackNamingTest, NamerNamesChangedNodesAndSavedFiles)
{
    // Never called directly below: it must stay alive because it acts on the notifications that
    // the test sends.
    const auto namer = CreateNamer();
    const auto file = Open({{L"", {Walk({0, 10}), Walk({20, 30})}}});
    // The opening announcement lists the nodes as added: the file commands name them.
    EXPECT_EQ(Name(file.segments[1]), L"");
    const auto record = CreateTreeChange();
    // Only the file is listed as changed, yet its segments get their numbers: the namer also names
    // what lies below a changed node.
    GetTreeChangeRecorder(record)->AddChangedId(file.file);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    EXPECT_EQ(Name(file.segments[1]), L"#2");
    // Setting the path alone renames nothing in this test's sequence; the notification with the
    // file's id follows, and the name is then the last part of the path.
    TrackTreeHolder::Instance().GetFileAttr(file.file)->path = L"/tmp/x/ride.gpx";
    GEventManagerImpl::Instance().NotifyInt(file.file);
    EXPECT_EQ(Name(file.file), L"ride.gpx");
    EXPECT_FALSE(Flag(file.file));
}

TEST_F(TrackNamingTest, PeriodPassesOverPointsWithoutTime)
{
    // Points without time stand at both ends, so taking the first and last point blindly would
    // give a null start and end. The filtered point at 0 separates the two modes: all points span
    // 0 to 120, valid ones 60 to 120.
    const auto file = Open({{L"", {Seg{{{NO_TIME}, {0, 11, 48, false}, {60}, {120}, {NO_TIME}}}}}});
    const int s = file.segments[0];
    const TimePeriod all = TimePeriodCollector(TimePeriodCollector::ALL_POINTS).GetTimePeriod(s);
    EXPECT_EQ(all.GetStart(), At(0));
    EXPECT_EQ(all.GetEnd(), At(120));
    const TimePeriod valid = TimePeriodCollector(TimePeriodCollector::VALID_ONLY).GetTimePeriod(s);
    EXPECT_EQ(valid.GetStart(), At(60));
    EXPECT_EQ(valid.GetEnd(), At(120));
    // With no time anywhere the collector returns an invalid period with a null start, which
    // callers must check for.
    const auto untimed = Open({{L"", {Seg{{{NO_TIME}, {NO_TIME}}}}}});
    const TimePeriod none =
        TimePeriodCollector(TimePeriodCollector::ALL_POINTS).GetTimePeriod(untimed.file);
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(none.GetStart().IsNull());
}

}  // namespace
