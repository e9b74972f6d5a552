// Each key the shortcut page lists for the map and the track list does what its row says.
#include "app/shell/frame/PaneKeys.h"

#include <cmath>
#include <map>

#include <QKeySequence>

#include "app/document/model/TrackI.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/TrackView.h"
#include "app/shell/tracklist/TrackRowTexts.h"
#include "app/shell/uitest/tests/TrackListFixture.h"
#include "core/String.h"

using namespace TreeOutline;

namespace {

// Each value is one case in ExpectEffect. The zooms by a set factor and the pans leave the
// direction open, since one row lists keys for several directions.
enum class Effect
{
    ZoomIn,
    ZoomOut,
    ZoomTwice,  // in or out by 2
    ZoomStep,   // in or out by 2 to the 1/8
    PanTenth,   // 9 % of the window's side
    PanPixels,  // 6 pixels
    NextPoint,
    PreviousPoint,
    RemovePoint,  // kept, filtered
    ErasePoint,
    Locate,
    ToggleShown,
    SelectAll,
    RemoveTracks,
};

// What each row does, by its pane and its first key.
const std::map<std::pair<unsigned, std::wstring>, Effect> kEffects = {
    {{ShellId::TRACK_VIEW_TITLE, L"PgDown"}, Effect::ZoomIn},
    {{ShellId::TRACK_VIEW_TITLE, L"PgUp"}, Effect::ZoomOut},
    {{ShellId::TRACK_VIEW_TITLE, L"Ctrl+PgDown"}, Effect::ZoomTwice},
    {{ShellId::TRACK_VIEW_TITLE, L"Shift+PgDown"}, Effect::ZoomStep},
    {{ShellId::TRACK_VIEW_TITLE, L"Left"}, Effect::PanTenth},
    {{ShellId::TRACK_VIEW_TITLE, L"Shift+Left"}, Effect::PanPixels},
    {{ShellId::TRACK_VIEW_TITLE, L"Ctrl+Right"}, Effect::NextPoint},
    {{ShellId::TRACK_VIEW_TITLE, L"Ctrl+Left"}, Effect::PreviousPoint},
    {{ShellId::TRACK_VIEW_TITLE, L"Del"}, Effect::RemovePoint},
    {{ShellId::TRACK_VIEW_TITLE, L"Shift+Del"}, Effect::ErasePoint},
    {{ShellId::TRACKS_TITLE, L"Enter"}, Effect::Locate},
    {{ShellId::TRACKS_TITLE, L"Space"}, Effect::ToggleShown},
    {{ShellId::TRACKS_TITLE, L"Ctrl+A"}, Effect::SelectAll},
    {{ShellId::TRACKS_TITLE, L"Del"}, Effect::RemoveTracks},
};

// Turns a key text of the table into a key press: "Ctrl+PgDown" becomes the Page Down key with the
// Ctrl modifier.
void Press(QWidget* target, const std::wstring& keys)
{
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromStdWString(keys), QKeySequence::PortableText);
    // Only single strokes can be sent this way, and the check protects sequence[0]. A failure
    // leaves just this function, so the caller goes on to its own check.
    ASSERT_EQ(sequence.count(), 1) << String::WideToUtf8(keys);
    QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
}

// Puts a real map beside the track list of the base fixture, both over the same document, so keys
// can be sent to either.
class PaneKeysTest : public TrackListTest
{
protected:
    void SetUp() override
    {
        TrackListTest::SetUp();
        map = std::make_unique<TrackView>(clock);
        // A fixed size, so that the 9 % pans are many pixels wide and cannot be mistaken for the 6
        // pixel ones.
        map->resize(800, 600);
        map->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(map.get()));
    }
    void TearDown() override
    {
        // The map goes first, in reverse order of SetUp, while what the base fixture provides is
        // still there.
        map.reset();
        TrackListTest::TearDown();
    }

    // A fresh file of two files' worth of rows, the first selected, the current point the
    // third of five, the map at 10 m/px over it.
    void Reset()
    {
        // Drops whatever the last key did to the document, such as an erased point or a removed
        // file, so each key meets the same state.
        DocumentFixtures::CloseAll();
        first = Open({{L"", {Walk({0, 10, 20, 30, 40})}}}, L"A");
        Open({{L"", {Walk({0, 10, 20}, 12)}}}, L"B");
        State().SetActiveTracks({first.file}, first.file);
        // Index 2 of 0 to 4 has a neighbour on both sides, so the next point is 3 and the previous
        // one 1.
        State().SetCurrentPoint(first.segments[0], 2);
        TrackViewData& view = map->GetData();
        view.SetScale(10);
        view.SetCenter({11, 48});
        // Read after both the scale and the centre are set. It is the base from which ExpectEffect
        // measures how far the map has moved.
        centre = view.GeoToPixel({11, 48});
        tree->setFocus();
        // Calls recorded for an earlier key would otherwise be counted for the next one.
        located.clear();
    }

    // Looked up by id at each call, so that the checks read the segment as it is after the key.
    boost::shared_ptr<TrackI> Segment() const
    {
        return TrackTreeHolder::Instance().GetTrack(first.segments[0]);
    }
    bool CurrentValid() const
    {
        TrackPoint point;
        // Asks about index 2, not about the point that is current now. It is also false when there
        // is no such point, so the count has to be checked along with it.
        return Segment()->GetPoint(2, point) && point.IsValid();
    }

    void ExpectEffect(Effect effect)
    {
        const TrackViewData& view = map->GetData();
        // Zoom in powers of two, positive when zooming in: from 10 m/px to 5 gives log2(10 / 5) =
        // 1, and to 20 gives -1.
        const double steps = std::log2(10 / view.GetScale());
        const PixelPoint moved = view.GeoToPixel({11, 48});
        const int dx = std::abs(moved.first - centre.first);
        const int dy = std::abs(moved.second - centre.second);
        const ClientRect& client = view.GetClientRect();
        // Whole pixels, rounded down: a client area of 800 by 600 gives 72 and 54.
        const int tenthX = (client[2] - client[0]) * 9 / 100;
        const int tenthY = (client[3] - client[1]) * 9 / 100;
        const int current = State().GetTracksState().GetCurrentPoint().second;
        switch (effect) {
            case Effect::ZoomIn:
                // Three presses would double the scale: one takes 10 m/px to about 7.94.
                EXPECT_NEAR(steps, 1.0 / 3, 1e-9);
                break;
            case Effect::ZoomOut:
                EXPECT_NEAR(steps, -1.0 / 3, 1e-9);
                break;
            case Effect::ZoomTwice:
                EXPECT_NEAR(std::abs(steps), 1, 1e-9);
                break;
            case Effect::ZoomStep:
                // Eight presses make a factor of 2: one takes 10 m/px to about 9.17 or 10.91.
                EXPECT_NEAR(std::abs(steps), 1.0 / 8, 1e-9);
                break;
            case Effect::PanTenth:
                EXPECT_EQ(steps, 0);
                // Just one axis may move, and by its own side's share. A diagonal move fails, and
                // so does a pan of 54 along a side that calls for 72.
                EXPECT_TRUE((dx == tenthX && dy == 0) || (dx == 0 && dy == tenthY))
                    << dx << " " << dy;
                break;
            case Effect::PanPixels:
                EXPECT_EQ(steps, 0);
                EXPECT_TRUE((dx == 6 && dy == 0) || (dx == 0 && dy == 6)) << dx << " " << dy;
                break;
            case Effect::NextPoint:
                EXPECT_EQ(current, 3);
                break;
            case Effect::PreviousPoint:
                EXPECT_EQ(current, 1);
                break;
            case Effect::RemovePoint:
                // All five points are still there, so an invalid third point means that it was
                // filtered and not erased.
                EXPECT_EQ(Segment()->GetPointCount(), 5);
                EXPECT_FALSE(CurrentValid());
                break;
            case Effect::ErasePoint:
                EXPECT_EQ(Segment()->GetPointCount(), 4);
                break;
            case Effect::Locate:
                EXPECT_EQ(located, std::vector<std::vector<int>>{{first.file}});
                break;
            case Effect::ToggleShown:
                EXPECT_EQ(Check(first.file), TrackRowTexts::UNCHECKED);
                break;
            case Effect::SelectAll:
                // The two files that Reset opens.
                EXPECT_EQ(Selected().size(), 2u);
                break;
            case Effect::RemoveTracks:
                EXPECT_EQ(Holder().GetReader()->GetElem(first.file), nullptr);
                break;
        }
    }

    std::unique_ptr<TrackView> map;
    DocumentFixtures::MergedFile first;
    // The pixel where longitude 11, latitude 48 lay before the key was pressed.
    PixelPoint centre;
};

}  // namespace

TEST_F(PaneKeysTest, EachListedKeyOfTheMapAndTheTrackListDoesWhatItsRowSays)
{
    // Runs over the program's own key table, so a row added there is tested without a change to
    // this loop.
    for (const PaneKey& row : GetPaneKeys()) {
        if (row.pane == ShellId::POINTS_TITLE)
            continue;  // the point list's keys are its own tests'
        const auto effect = kEffects.find({row.pane, row.keys.front()});
        // A new row, or one whose first key has changed, has no entry in kEffects and stops the
        // test here until one is added.
        ASSERT_NE(effect, kEffects.end()) << String::WideToUtf8(row.action);
        for (const std::wstring& key : row.keys) {
            SCOPED_TRACE(String::WideToUtf8(key));
            Reset();
            // The cast gives both branches one pointer type, which the conditional operator needs.
            // The key goes straight to the pane that its row names.
            Press(row.pane == ShellId::TRACKS_TITLE ? static_cast<QWidget*>(tree) : map.get(), key);
            ExpectEffect(effect->second);
        }
    }
}
