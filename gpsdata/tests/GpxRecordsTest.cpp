/*
 * Checks the records that hold a GPX document in memory, without any XML. A Waypoint points to its
 * optional WptAttributes and GsCache records, and its copies point to the same ones. The
 * shareCount inside a record says how many waypoints hold it, so creating, copying, assigning and
 * destroying waypoints must keep it exact. Tracks and segments are the opposite: a GpxMain owns
 * them through unique_ptr and duplicates them when copied. The remaining tests cover defaults,
 * emptiness and the splitting of points into chunks.
 */
#include <gtest/gtest.h>

#include "gpsdata/GpxMain.h"

using namespace Gpx;

// Half-filled parts don't count: an email id without a domain and a link text without an address
// leave the person empty. A name, a full email or a link address is enough by itself.
TEST(GpxRecords, PersonIsEmptyUnlessSomethingComplete)
{
    Person person;
    person.email.id = L"me";
    person.link.text = L"no address";
    EXPECT_TRUE(person.IsEmpty());
    person.email.domain = L"example.org";
    EXPECT_FALSE(person.IsEmpty());

    Person named;
    named.name = L"A";
    EXPECT_FALSE(named.IsEmpty());
    Person linked;
    linked.link.href = L"http://x";
    EXPECT_FALSE(linked.IsEmpty());
}

TEST(GpxRecords, CopyrightAndLinkEmptiness)
{
    Copyright copyright;
    copyright.year = 2008;
    copyright.license = L"GPL";
    EXPECT_TRUE(copyright.IsEmpty());
    copyright.author = L"A";
    EXPECT_FALSE(copyright.IsEmpty());

    Link link;
    link.text = L"t";
    EXPECT_TRUE(link.IsEmpty());
    link.href = L"h";
    EXPECT_FALSE(link.IsEmpty());
}

TEST(GpxRecords, MetadataDefaults)
{
    const Metadata metadata;
    EXPECT_EQ(metadata.copyright.year, 0);
    EXPECT_TRUE(metadata.time.IsNull());
    EXPECT_EQ(metadata.bounds.min.x, 0);
    EXPECT_EQ(metadata.bounds.max.y, 0);
}

// SetDefault prepares the numbers and leaves texts, links and the share count alone. Resetting the
// count would be wrong on a record in use, since it would forget the waypoints that hold it.
TEST(GpxWptAttributes, SetDefaultZeroesNumbersOnly)
{
    WptAttributes attributes;
    attributes.name = L"x";
    attributes.links.push_back(Link{L"t", L"", L"h"});
    attributes.magvar = 1;
    attributes.geoidheight = 2;
    attributes.fix = FIX_3D;
    attributes.sat = 7;
    attributes.hdop = attributes.vdop = attributes.pdop = 1.5;
    attributes.ageofdgpsdata = 3;
    attributes.dgpsid = 9;
    attributes.shareCount.value = 2;
    attributes.SetDefault();
    EXPECT_EQ(attributes.name, L"x");
    EXPECT_EQ(attributes.links.size(), 1u);
    EXPECT_EQ(attributes.shareCount.value, 2);
    for (double number : {attributes.magvar, attributes.geoidheight, attributes.hdop,
                          attributes.vdop, attributes.pdop, attributes.ageofdgpsdata})
        EXPECT_EQ(number, 0);
    EXPECT_EQ(attributes.fix, 0);
    EXPECT_EQ(attributes.sat, 0);
    EXPECT_EQ(attributes.dgpsid, 0);
}

// The count belongs to one object in memory and not to its contents. A new copy is held by no
// waypoint yet and starts at 0, and an assigned record keeps its own holders, here 5.
TEST(GpxWptAttributes, CopiesDoNotTakeTheShareCount)
{
    WptAttributes source;
    source.name = L"a";
    source.shareCount.value = 3;
    WptAttributes copy(source);
    EXPECT_EQ(copy.name, L"a");
    EXPECT_EQ(copy.shareCount.value, 0);
    WptAttributes target;
    target.shareCount.value = 5;
    target = source;
    EXPECT_EQ(target.name, L"a");
    EXPECT_EQ(target.shareCount.value, 5);
}

TEST(GpxWaypoint, CopiesShareTheirRecords)
{
    // The first waypoint lives on the heap so that the test can destroy it while the copy is still
    // in use.
    Waypoint* first = new Waypoint;
    first->CreateAttr();
    first->CreateGsCache();
    first->lat = 1.5;
    Waypoint copy(*first);
    EXPECT_EQ(copy.lat, 1.5);
    ASSERT_EQ(copy.GetAttr(), first->GetAttr());
    EXPECT_EQ(copy.GetAttr()->shareCount.value, 2);
    // There is no copy on write: a change made through one waypoint shows in each waypoint that
    // shares the record.
    first->GetAttr()->name = L"seen by both";
    EXPECT_EQ(copy.GetAttr()->name, L"seen by both");
    // Destroying one holder only takes the count from 2 to 1, and the record goes on living for
    // the copy.
    delete first;
    ASSERT_NE(copy.GetAttr(), nullptr);
    EXPECT_EQ(copy.GetAttr()->shareCount.value, 1);
    EXPECT_EQ(copy.GetGsCache()->shareCount.value, 1);
    EXPECT_EQ(copy.GetAttr()->name, L"seen by both");
}

TEST(GpxWaypoint, AssignmentDropsOldSharesAndTakesNewOnes)
{
    Waypoint a;
    WptAttributes attributes;
    attributes.name = L"a";
    a.CreateAttr(attributes);
    Waypoint b;
    b.CreateAttr();
    // This second holder keeps b's old record alive through the assignment, so its count can be
    // seen to drop from 2 to 1.
    Waypoint keepB(b);
    b = a;
    EXPECT_EQ(b.GetAttr(), a.GetAttr());
    EXPECT_EQ(a.GetAttr()->shareCount.value, 2);
    EXPECT_EQ(keepB.GetAttr()->shareCount.value, 1);
    // Self-assignment must neither release the record nor count it twice.
    b = b;
    EXPECT_EQ(a.GetAttr()->shareCount.value, 2);
    Waypoint only;
    only.CreateAttr();
    // The temporary raises the count to 2, the assignment swaps one share for another, and the end
    // of the temporary brings it back to 1.
    only = Waypoint(only);  // the last share passes through a temporary
    ASSERT_NE(only.GetAttr(), nullptr);
    EXPECT_EQ(only.GetAttr()->shareCount.value, 1);
    // DeleteAttr gives up b's share only, so a keeps the record.
    b.DeleteAttr();
    EXPECT_EQ(b.GetAttr(), nullptr);
    EXPECT_EQ(a.GetAttr()->shareCount.value, 1);
}

TEST(GpxTrackSegment, AllocateMakesChunksOfAtMostTenThousand)
{
    struct Row
    {
        int count;
        std::vector<int> chunks;
    };
    // 25000 points need two full chunks and one of 5000. An exact multiple such as 20000 must not
    // add an empty chunk, and zero or negative counts make none.
    const Row rows[] = {
        {25000, {10000, 10000, 5000}}, {0, {}}, {20000, {10000, 10000}}, {1, {1}}, {-3, {}}};
    for (const Row& row : rows) {
        TrackSegment segment;
        segment.Allocate(row.count);
        std::vector<int> sizes;
        for (const WaypointChunk& chunk : segment.GetChunks())
            sizes.push_back(chunk.GetCount());
        EXPECT_EQ(sizes, row.chunks) << row.count;
        EXPECT_EQ(segment.GetSize(), std::max(row.count, 0));
    }
}

TEST(GpxMain, CopyDuplicatesTracksAndSharesWaypointRecords)
{
    GpxMain document;
    document.metadata.name = L"doc";
    document.waypoints.emplace_back();
    document.waypoints.back().CreateAttr();
    document.tracks.push_back(std::make_unique<GpxTrack>());
    document.tracks.back()->number = 4;
    document.tracks.back()->segments.push_back(std::make_unique<TrackSegment>());
    document.tracks.back()->segments.back()->Allocate(3);

    GpxMain copy(document);
    EXPECT_EQ(copy.metadata.name, L"doc");
    ASSERT_EQ(copy.tracks.size(), 1u);
    // Different addresses with equal contents show a deep copy, so changing a track in one
    // document doesn't touch the other.
    EXPECT_NE(copy.tracks[0].get(), document.tracks[0].get());
    EXPECT_NE(copy.tracks[0]->segments[0].get(), document.tracks[0]->segments[0].get());
    EXPECT_EQ(copy.tracks[0]->number, 4);
    EXPECT_EQ(copy.tracks[0]->segments[0]->GetSize(), 3);
    EXPECT_EQ(copy.waypoints[0].GetAttr(), document.waypoints[0].GetAttr());
    EXPECT_EQ(document.waypoints[0].GetAttr()->shareCount.value, 2);

    GpxMain assigned;
    assigned = document;
    assigned = assigned;
    EXPECT_EQ(assigned.tracks.size(), 1u);
    // The three holders are the waypoints of document, copy and assigned. Assigning to itself adds
    // neither a share nor a second track.
    EXPECT_EQ(document.waypoints[0].GetAttr()->shareCount.value, 3);
}
