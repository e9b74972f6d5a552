// What the mouse is over after a frame, and the highlighted track that follows from it.
#include <gtest/gtest.h>

#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/overlays/HoverDecision.h"
#include "app/mapview/tracks/TrackPickRecord.h"

namespace {

const ClientRect kClient{0, 0, 800, 600};
const PixelPoint kCursor{100, 100};

// Holds what DecideHover works on: the pick of a frame, the hover record that lasts between
// frames, and the state with the highlighted track. A test that decides several times carries the
// record and the highlight from one call to the next unless it clears them.
class HoverDecisionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        pick.SetCursor(kCursor, kClient);
        pick.SetFlags(TrackPickRecord::PICKING | TrackPickRecord::COLLECT |
                      TrackPickRecord::INCLUDE_PLAIN);
    }
    // Goes through the steps for one track in the order the pick needs: Reset starts the track,
    // OfferPoint proposes its point, and Store files the result under the track's number in the
    // given list.
    void OfferPoint(int track, TrackPickRecord::List list, const PixelPoint& pixel, int index)
    {
        pick.Reset();
        pick.OfferPoint(pixel, index);
        pick.Store(track, list);
    }
    int Highlighted() const { return state.GetTracksState().GetHighlightedTrack(); }

    TracksStateHolderImpl state;
    TrackPickRecord pick;
    HoverRecord hover;
};

}  // namespace

TEST_F(HoverDecisionTest, APlainTrackUnderTheMouseIsHighlightedUntilTheMouseLeaves)
{
    // The point lies 3 pixels right of the cursor and 1 below it. The record takes the point's own
    // pixel, (103, 101), not the cursor's.
    OfferPoint(7, TrackPickRecord::PLAIN_LIST, {103, 101}, 4);
    DecideHover(pick, hover, state);
    EXPECT_EQ(hover.state, HoverRecord::PLAIN_TRACK);
    EXPECT_EQ(hover.track, 7);
    EXPECT_EQ(hover.index, 4);
    EXPECT_EQ(std::make_pair(hover.x, hover.y), std::make_pair(103, 101));
    EXPECT_EQ(Highlighted(), 7);

    // Found again while the mouse rests: the label is held even when nothing is collected.
    pick.SetCursor({103, 100}, kClient);
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::TRACK);
    EXPECT_EQ(Highlighted(), 7);

    // Moving clears the record (the hover timing); then nothing is found.
    hover.Clear();
    // x = 900 lies outside the client area, which is 800 wide, so the mouse has left the map.
    pick.SetCursor({900, 100}, kClient);
    // Clear() emptied the record, but the highlight is kept in the state, and it is this decision
    // that has to take it back to -1.
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::NONE);
    EXPECT_EQ(hover.state, HoverRecord::NONE);
    EXPECT_EQ(hover.track, -1);
    EXPECT_EQ(Highlighted(), -1);
}

TEST_F(HoverDecisionTest, ASelectedTracksPointWinsAndClearsTheHighlight)
{
    // Set beforehand, so that the -1 at the end shows a highlight being removed and not one that
    // never was.
    state.SetHighlightedTrack(7);
    OfferPoint(7, TrackPickRecord::PLAIN_LIST, {100, 100}, 1);
    // Ten pixels from the cursor, while the plain track's point lies exactly under it: being
    // selected counts for more than being nearer.
    OfferPoint(9, TrackPickRecord::SELECTED_LIST, {110, 100}, 2);
    DecideHover(pick, hover, state);
    EXPECT_EQ(hover.state, HoverRecord::SELECTED_POINT);
    EXPECT_EQ(hover.track, 9);
    EXPECT_EQ(hover.index, 2);
    EXPECT_TRUE(hover.fromSelected);
    EXPECT_EQ(Highlighted(), -1);
}

TEST_F(HoverDecisionTest, ASegmentAloneHighlightsItsTrackAtTheCursor)
{
    pick.Reset();
    // The segment passes 3 pixels below the cursor, and its ends are 50 pixels away to either
    // side, so only the line itself is near.
    pick.OfferSegment({50, 103}, {150, 103}, 5, 6);
    pick.Store(8, TrackPickRecord::PLAIN_LIST);
    DecideHover(pick, hover, state);
    EXPECT_EQ(hover.state, HoverRecord::PLAIN_TRACK);
    EXPECT_EQ(hover.track, 8);
    // The index is that of the segment's first end, while the place is the cursor itself, as no
    // point of the track was hit.
    EXPECT_EQ(hover.index, 5);
    EXPECT_EQ(std::make_pair(hover.x, hover.y), kCursor);
    EXPECT_EQ(Highlighted(), 8);
}

TEST_F(HoverDecisionTest, UnderTheEditToolASelectedSegmentOffersItsInsertionPoint)
{
    pick.Reset();
    // The ends are numbered 5 and 7, not neighbours, so the second index has to be carried along
    // and cannot be taken as the first plus one.
    pick.OfferSegment({50, 103}, {150, 103}, 5, 7);
    pick.Store(8, TrackPickRecord::SELECTED_LIST);
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::TRACK) << "other tools: a track";

    // Emptied so that the edit tool's decision does not start from the record the previous call
    // left.
    hover.Clear();
    EXPECT_EQ(DecideHover(pick, hover, state, HoverTool{true, false}), HoverLabel::SEGMENT);
    EXPECT_EQ(hover.state, HoverRecord::SELECTED_SEGMENT);
    EXPECT_EQ(std::make_pair(hover.index, hover.secondIndex), std::make_pair(5, 7));
    // The segment runs level at y = 103 from x = 50 to 150, so the point nearest to the cursor at
    // (100, 100) is (100, 103).
    EXPECT_EQ(hover.insertion, std::make_pair(100.0, 103.0)) << "the nearest point of the segment";
    EXPECT_EQ(Highlighted(), -1);

    // The record is deliberately not cleared first: the held point alone must empty it.
    EXPECT_EQ(DecideHover(pick, hover, state, HoverTool{true, true}), HoverLabel::NONE);
    EXPECT_EQ(hover.state, HoverRecord::NONE) << "a held point hides every hover";
}

TEST_F(HoverDecisionTest, ARestingPointKeepsItsLabelInFramesThatCollectNothing)
{
    OfferPoint(9, TrackPickRecord::SELECTED_LIST, {104, 100}, 2);
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::POINT);
    // Setting the cursor again with nothing offered afterwards stands for a frame that collects
    // nothing.
    pick.SetCursor(kCursor, kClient);
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::POINT);
    EXPECT_EQ(hover.index, 2);
    hover.Clear();
    // The pick is as empty as before, but with the record cleared the label goes too: it was the
    // record that kept it.
    EXPECT_EQ(DecideHover(pick, hover, state), HoverLabel::NONE);
}
