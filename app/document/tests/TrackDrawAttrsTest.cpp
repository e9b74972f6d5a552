/*
 * Opens a small file of four segments in two folders and checks the drawing records and the render
 * list derived from the track tree and the selection state. A test sets hidden, active and
 * highlighted tracks on the shared state holder, then either calls Rebuild itself or lets an event
 * do it, and reads the result from the attrs object that the holder owns. The state holder is a
 * singleton that outlives a test, so the fixture clears it on both sides. The last test needs none
 * of this and checks the companion colour by plain arithmetic.
 */
#include <string>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TrackDrawAttrsImpl.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "baseui/ColorRef.h"
#include "core/TnvColor.h"

using namespace DocumentFixtures;

namespace {

class TrackDrawAttrsTest : public ::testing::Test
{
protected:
    // The holder must exist before the files are opened. Files and selections left by an earlier
    // test are cleared first, so that the ids in file are the only tracks the records can come
    // from.
    void SetUp() override
    {
        TracksStateHolderImpl::EnsureCreated();
        CloseAll();
        state.SetActiveTracks({}, -1);
        state.SetHighlightedTrack(-1);
        file = OpenAndAnnounce(*BuildFile());
    }
    void TearDown() override
    {
        state.SetHighlightedTrack(-1);
        CloseAll();
    }

    // Runs the rebuild by hand against the current tree and state, for tests whose changes
    // announce nothing. The result refers to the list inside attrs, so read it before the next
    // rebuild.
    const std::vector<TrackDrawRecord>& Rebuild(const TrackDrawAttrsImpl::Options& options)
    {
        attrs.Rebuild(*TrackTreeHolder::Instance().GetReader(), state.GetTracksState(), options);
        return attrs.GetDrawRecords();
    }

    // The order of these two matters: attrs is initialised from state, and members are initialised
    // in the order of their declaration.
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    TrackDrawAttrsImpl& attrs = state.GetTrackColors();
    MergedFile file;
};

std::vector<int> IdsOf(const std::vector<TrackDrawRecord>& records)
{
    std::vector<int> ids;
    for (const TrackDrawRecord& record : records)
        ids.push_back(record.trackId);
    return ids;
}

}  // namespace

// Hidden segments are left out; selected tracks come after the others, each group in tree
// order; the highlighted track comes last.
TEST_F(TrackDrawAttrsTest, RecordsComeInDrawingOrder)
{
    const std::vector<int>& s = file.segments;
    struct Row
    {
        const char* what;
        std::vector<int> active;
        std::vector<int> hidden;
        int highlighted;
        std::vector<int> order;
        std::vector<int> selection;  // by position in order
    };
    // Selection is 0 for none, 1 for a track that is active itself and 2 for one that is active
    // through its folder. In the fifth row s[3] is both, and its own mark wins: 1, while its
    // neighbour s[2] gets 2. In the last row the highlighted s[0] is drawn after the active s[3]
    // but keeps selection 0, so highlighting changes the order and not the selection.
    const Row rows[] = {
        {"none selected", {}, {}, -1, {s[0], s[1], s[2], s[3]}, {0, 0, 0, 0}},
        {"one hidden", {}, {s[1]}, -1, {s[0], s[2], s[3]}, {0, 0, 0}},
        {"one active", {s[1]}, {}, -1, {s[0], s[2], s[3], s[1]}, {0, 0, 0, 1}},
        {"folder active", {file.folders[0]}, {}, -1, {s[2], s[3], s[0], s[1]}, {0, 0, 2, 2}},
        {"active folder and own track",
         {file.folders[1], s[3]},
         {s[0]},
         -1,
         {s[1], s[2], s[3]},
         {0, 2, 1}},
        {"highlighted last", {s[3]}, {}, s[0], {s[1], s[2], s[3], s[0]}, {0, 0, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Show all segments first, since the hidden set of the previous row would otherwise carry
        // over into this one.
        state.SetTracksHidden(file.segments, TracksStateHolderImpl::SHOW, false);
        state.SetTracksHidden(row.hidden, TracksStateHolderImpl::HIDE, false);
        state.SetActiveTracks(row.active, -1);
        state.SetHighlightedTrack(row.highlighted);
        EXPECT_EQ(IdsOf(Rebuild({})), row.order);
        std::vector<int> selection;
        // The render list is searched by id because its order is that of the tree walk, not the
        // drawing order. An id missing from it leaves the vector too short, so the comparison
        // below fails instead of passing unnoticed.
        for (int id : row.order) {
            for (const RenderListEntry& entry : attrs.GetRenderList()) {
                if (entry.trackId == id)
                    selection.push_back(entry.selection);
            }
        }
        EXPECT_EQ(selection, row.selection);
    }
}

TEST_F(TrackDrawAttrsTest, RenderListCarriesAncestorsAndWalkOrder)
{
    Rebuild({});
    const std::vector<RenderListEntry>& list = attrs.GetRenderList();
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].sequence, i);
        EXPECT_TRUE(list[i].drawn);
        // Ancestors run from the top down, the file and then the folder. Two segments share a
        // folder: i / 2 gives folder 0 for segments 0 and 1, and folder 1 for 2 and 3.
        EXPECT_EQ(list[i].ancestors, (std::vector<int>{file.file, file.folders[i / 2]}));
    }
}

TEST_F(TrackDrawAttrsTest, StylesWidthsAndOutlinesFollowTheViewOptions)
{
    const int selected = file.segments[0];
    const int plain = file.segments[1];
    const int highlighted = file.segments[2];
    state.SetActiveTracks({selected}, -1);
    state.SetHighlightedTrack(highlighted);
    // A fixed colour makes the outline expected for the plain track computable here, without
    // reading it back from the record under test.
    attrs.StoreTrackColor(plain, 0x0000FF);
    const std::uint32_t companion = CompanionColor(0x0000FF);
    struct Row
    {
        bool showMap;
        bool showArrows;
        int id;
        int style, lineWidth, outlineWidth;
        std::uint32_t outline;
    };
    // For a selected track, arrows choose the style and the outline width (2 and 4 with them, 1
    // and 6 without), while the map chooses only the outline colour. A plain track keeps its line
    // width of 2, but its outline shrinks from 4 to 1 when both are off. The highlighted track
    // looks the same under both settings.
    const Row rows[] = {
        {true, true, selected, 2, 4, 4, 0x141414},
        {false, true, selected, 2, 4, 4, 0x303030},
        {true, false, selected, 1, 4, 6, 0x141414},
        {false, false, selected, 1, 4, 6, 0x303030},
        {true, true, plain, 0, 2, 4, companion},
        {false, false, plain, 0, 2, 1, companion},
        {true, true, highlighted, 3, 4, 7, CompanionColor(attrs.GetTrackColor(highlighted))},
        {false, false, highlighted, 3, 4, 7, CompanionColor(attrs.GetTrackColor(highlighted))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + (row.showMap ? " map" : " no map") +
                     (row.showArrows ? " arrows" : " no arrows"));
        Rebuild({row.showMap, row.showArrows, 5});
        const TrackDrawRecord record = attrs.GetDrawRecord(row.id);
        EXPECT_EQ(record.trackId, row.id);
        EXPECT_EQ(record.style, row.style);
        EXPECT_EQ(record.lineWidth, row.lineWidth);
        EXPECT_EQ(record.outlineWidth, row.outlineWidth);
        EXPECT_EQ(record.outlineColor, row.outline);
        EXPECT_EQ(record.lineColor, attrs.GetTrackColor(row.id));
        EXPECT_EQ(record.palette, 5);
    }
}

TEST_F(TrackDrawAttrsTest, UnknownIdGetsTheDefaultRecord)
{
    Rebuild({});
    // An id without a record yields a usable default and no error: callers can tell it by trackId
    // -1, and would draw it as a thin grey line.
    const TrackDrawRecord record = attrs.GetDrawRecord(987654);
    EXPECT_EQ(record.trackId, -1);
    EXPECT_EQ(record.style, 0);
    EXPECT_EQ(record.lineWidth, 1);
    EXPECT_EQ(record.outlineWidth, 1);
    EXPECT_EQ(record.lineColor, 0xC0C0C0u);
    EXPECT_EQ(record.outlineColor, 0xC0C0C0u);
    EXPECT_EQ(attrs.GetTrackColor(987654), 0xC0C0C0u);
}

// The records follow the bus (event 5 from hiding) and the highlighted track at once.
TEST_F(TrackDrawAttrsTest, EventsAndHighlightRebuildTheRecords)
{
    // No Rebuild call appears in this test. Passing true as the last argument sends the event that
    // refreshes the records, and the hidden track then answers with the default record.
    state.SetTrackHidden(file.segments[0], TracksStateHolderImpl::HIDE, true);
    EXPECT_EQ(attrs.GetDrawRecord(file.segments[0]).trackId, -1);
    state.SetHighlightedTrack(file.segments[1]);
    EXPECT_EQ(attrs.GetDrawRecords().back().trackId, file.segments[1]);
    EXPECT_EQ(attrs.GetDrawRecords().back().style, TrackDrawRecord::HIGHLIGHTED);
    // TearDown clears the highlight and closes the files but does not touch hidden tracks, so the
    // test shows this one again itself.
    state.SetTrackHidden(file.segments[0], TracksStateHolderImpl::SHOW, true);
}

// The companion shifts the hue by 30 degrees and moves luma and chroma by the colour's own.
TEST(CompanionColorTest, ShiftsHueLumaAndChroma)
{
    struct Row
    {
        const char* what;
        int red, green, blue;
        double hue, luma, chroma;  // of the companion
    };
    // First row: the hue is 240 + 60 * (40 - 50) / 50 = 228, and 30 more is 258; the chroma of 50
    // / 255 = 0.196 is low and the colour dark, so 0.2 is added. Second row: hue 210 becomes 240,
    // luma 0.324 is divided by 1.8 and chroma falls from 0.8 to 0.5. Last row: hue 336 + 30 = 366
    // wraps to 6.
    const Row rows[] = {
        {"dark and dull: brighter, more colour", 40, 50, 90, 258.0, 0.3, 0.196 + 0.2},
        {"dark and vivid: darker, less colour", 0, 102, 204, 240.0, 0.324 / 1.8, 0.5},
        {"light and vivid", 255, 255, 0, 90.0, 0.3, 0.4},
        {"light and dull", 200, 150, 150, 30.0, 0.3, 50.0 / 255},
        {"hue wraps past 360", 200, 150, 170, 6.0, 0.3, 50.0 / 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint32_t companion =
            CompanionColor(ColorRefs::Make(row.red, row.green, row.blue));
        TnvColor result;
        result.SetRGB(ColorRefs::Red(companion), ColorRefs::Green(companion),
                      ColorRefs::Blue(companion));
        // The packed colour holds whole channel steps, and in a dull colour one step turns the hue
        // noticeably: with 50 steps of chroma it is about 60 / 50 = 1.2 degrees. Hence the wider
        // tolerance for hue than for luma and chroma.
        EXPECT_NEAR(result.GetHue(), row.hue, 2.0);
        EXPECT_NEAR(result.GetLuma(), row.luma, 0.01);
        EXPECT_NEAR(result.GetChroma(), row.chroma, 0.01);
    }
}
