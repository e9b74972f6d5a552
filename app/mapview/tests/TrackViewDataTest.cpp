// The map view's state without a window: zoom to tracks, show point with its flight, the
// selection box and when the view wants a frame.
#include <cmath>

#include <QImage>

#include "app/mapview/tests/TrackViewFixture.h"
#include "core/Dir.h"

namespace {

// The view as a reference transform of the same client area shows the box at 0.95.
void ExpectFitted(const TrackViewData& view, const DoubleBox& box)
{
    CoordTransform expected;
    // The area goes in before the fit, since the scale at which a box fills 95 percent depends on
    // the area's size.
    expected.SetClientRect(view.GetClientRect());
    expected.FitBox(box, 0.95);
    EXPECT_DOUBLE_EQ(view.GetScale(), expected.GetScale());
    EXPECT_DOUBLE_EQ(view.GetCenter().first, expected.GetCenter().first);
    EXPECT_DOUBLE_EQ(view.GetCenter().second, expected.GetCenter().second);
}

}  // namespace

TEST_F(TrackViewTest, ZoomToOnePointShowsTheSmallestBoxAndAWholeFileAsItIs)
{
    auto source = DocumentFixtures::BuildFile({1, 3, 3, 3});
    const DocumentFixtures::MergedFile file = DocumentFixtures::OpenAndAnnounce(*source);
    // Segment 0 is built with one point, so its own box has no width or height and the zoom has to
    // supply a minimum.
    const int lonely = file.segments[0];

    view->ZoomToTracks({lonely});
    const GeoPoint p = PointOf(lonely, 0);
    // A quarter of 1/3600 degree to each side makes the box 1/7200 wide and 1/7200 high, together
    // 1/3600.
    const double half = 1.0 / 14400;  // width plus height 1/3600
    ExpectFitted(*view, {p.first - half, p.second - half, p.first + half, p.second + half});

    // 12345 names no track and is passed over, which leaves the file's own valid box.
    view->ZoomToTracks({file.file, 12345});
    const TrackBox box =
        TrackTreeHolder::Instance().GetTrack(file.file)->GetCalcData().GetValidBox();
    ExpectFitted(*view, {box.min.x, box.min.y, box.max.x, box.max.y});
}

TEST_F(TrackViewTest, ZoomToNoValidPointChangesNothing)
{
    auto source = DocumentFixtures::BuildFile({5, 1, 4, 3});
    const DocumentFixtures::MergedFile file = DocumentFixtures::OpenAndAnnounce(*source);
    view->SetCenter({13.4, 52.5});
    view->SetScale(3.5);
    const auto watcher = view->CreateWatcher();
    // This call takes up the state set above, so that a later true can come from ZoomToTracks
    // alone.
    watcher->HasChanged();
    // Segment 1 holds one filtered point only.
    for (const std::vector<int>& ids : {std::vector<int>{}, {file.segments[1]}, {999}}) {
        view->ZoomToTracks(ids);
        EXPECT_FALSE(watcher->HasChanged()) << ids.size();
    }
    EXPECT_EQ(view->GetCenter(), GeoPoint(13.4, 52.5));
    EXPECT_EQ(view->GetScale(), 3.5);
}

TEST_F(TrackViewTest, SelectionBoxOrdersItsCornersAndNeedsBoth)
{
    SelectionBox& selection = *view->GetHover().selection;
    DoubleBox box{1, 2, 3, 4};
    EXPECT_FALSE(view->GetSelectionBox(box));
    // The last field is 0 here and 1 in the drags below: while it is 0 the second corner does not
    // count, and the call must leave the caller's box as it was.
    selection = {13.5, 52.4, 0, 0, 0};
    EXPECT_FALSE(view->GetSelectionBox(box));
    EXPECT_EQ(box, (DoubleBox{1, 2, 3, 4}));

    const DoubleBox ordered{13.3, 52.4, 13.5, 52.6};
    // One rectangle dragged from different corners: the first has its x values swapped, the second
    // its y values, the third neither. The result is minimum x and y, then maximum x and y.
    for (const SelectionBox& drag :
         {SelectionBox{13.5, 52.4, 13.3, 52.6, 1}, SelectionBox{13.3, 52.6, 13.5, 52.4, 1},
          SelectionBox{13.3, 52.4, 13.5, 52.6, 1}}) {
        selection = drag;
        ASSERT_TRUE(view->GetSelectionBox(box));
        EXPECT_EQ(box, ordered);
    }
}

TEST_F(TrackViewTest, ShowPointOnScreenWithoutFlagsChangesNothing)
{
    auto source = DocumentFixtures::BuildFile();
    const int track = DocumentFixtures::OpenAndAnnounce(*source).segments[0];
    view->SetCenter(PointOf(track, 2));
    view->SetScale(5);
    const auto watcher = view->CreateWatcher();
    watcher->HasChanged();
    view->ShowPoint(false, false, track, 4);
    view->ShowPoint(false, false, track, 99);
    EXPECT_FALSE(view->GetAnimation().IsRunning());
    EXPECT_FALSE(watcher->HasChanged());
}

TEST_F(TrackViewTest, ShowPointFlagsZoomInAndCentre)
{
    auto source = DocumentFixtures::BuildFile();
    const int track = DocumentFixtures::OpenAndAnnounce(*source).segments[0];
    view->SetScale(50);
    // From scale 50 this call goes in to 1.0; further down, 0.5 is already closer than that and
    // the first flag is off, so it stays.
    view->ShowPoint(true, true, track, 3);
    EXPECT_EQ(view->GetScale(), 1.0);
    EXPECT_EQ(view->GetCenter(), PointOf(track, 3));
    view->SetScale(0.5);
    view->ShowPoint(false, true, track, 3);
    EXPECT_EQ(view->GetScale(), 0.5);
    EXPECT_FALSE(view->GetAnimation().IsRunning());
}

TEST_F(TrackViewTest, ShowPointOffScreenFliesOneSecondOutAndBack)
{
    auto source = DocumentFixtures::BuildFile();
    const int track = DocumentFixtures::OpenAndAnnounce(*source).segments[0];
    const GeoPoint target = PointOf(track, 1);
    view->SetCenter({target.first + 1.0, target.second - 0.5});  // about 90 km away
    view->SetScale(10);

    view->ShowPoint(false, false, track, 1);
    ASSERT_TRUE(view->GetAnimation().IsRunning());
    EXPECT_TRUE(view->NeedsRedraw());
    double highest = 0;
    // Nineteen steps of 0.05 s reach 0.95 s, just short of the one-second flight, so it must still
    // be running on each frame; the 0.1 s after the loop brings it to 1.05 s, past the end.
    for (int frame = 0; frame < 19; ++frame) {
        clock->Advance(0.05);
        DrawFrame();
        highest = std::max(highest, view->GetScale());
        ASSERT_TRUE(view->GetAnimation().IsRunning()) << frame;
    }
    // A larger scale shows more ground: the flight must pull back to over five times the starting
    // 10 before it comes down again.
    EXPECT_GT(highest, 10 * 5);
    clock->Advance(0.1);
    DrawFrame();
    EXPECT_FALSE(view->GetAnimation().IsRunning());
    EXPECT_EQ(view->GetCenter(), target);
    EXPECT_EQ(view->GetScale(), 10.0);
}

TEST_F(TrackViewTest, ShowPointWithoutAClientAreaMovesAtOnce)
{
    auto source = DocumentFixtures::BuildFile();
    const int track = DocumentFixtures::OpenAndAnnounce(*source).segments[0];
    view->SetClientRect({0, 0, 0, 0});
    view->SetScale(10);
    view->ShowPoint(false, false, track, 1);
    EXPECT_FALSE(view->GetAnimation().IsRunning());
    EXPECT_EQ(view->GetCenter(), PointOf(track, 1));
    EXPECT_EQ(view->GetScale(), 10.0);

    // A flight under way when the area collapses ends at its target and start scale.
    view->SetClientRect({0, 0, 800, 600});
    view->SetCenter({0, 0});
    view->ShowPoint(false, false, track, 2);
    clock->Advance(0.1);
    DrawFrame();
    // Width 0 with height 1 is still no area. The flight toward point 2 may have moved the scale
    // by now, hence the check for the 10 it started from.
    view->SetClientRect({0, 0, 0, 1});
    view->ShowPoint(false, false, track, 3);
    EXPECT_FALSE(view->GetAnimation().IsRunning());
    EXPECT_EQ(view->GetCenter(), PointOf(track, 3));
    EXPECT_EQ(view->GetScale(), 10.0);
}

TEST_F(TrackViewTest, TwoFramesAfterEveryEventThenRest)
{
    // Drains the frames still wanted after setup. The cap of five, like the ten below, turns a
    // view that never comes to rest into a failed check instead of an endless loop.
    for (int settle = 0; settle < 5 && view->NeedsRedraw(); ++settle)
        DrawFrame();
    ASSERT_FALSE(view->NeedsRedraw());
    const int before = view->GetFrameCount();
    GEventManagerImpl::Instance().Notify(GEvent::CURRENT_POINT);
    while (view->NeedsRedraw() && view->GetFrameCount() < before + 10)
        DrawFrame();
    EXPECT_EQ(view->GetFrameCount(), before + 2);

    // A pan is settled by a single frame, unlike the two after a bus notification.
    view->Pan(3, 0);
    ASSERT_TRUE(view->NeedsRedraw());
    DrawFrame();
    EXPECT_FALSE(view->NeedsRedraw());
}

TEST_F(TrackViewTest, TheCurrentPointShowsSpriteZero)
{
    const QImage sheet(QString::fromStdWString(Dir::GetDataFilesDir() + L"Res/sprites.png"));
    ASSERT_FALSE(sheet.isNull());
    auto source = DocumentFixtures::BuildFile();
    const int track = DocumentFixtures::OpenAndAnnounce(*source).segments[0];
    TracksStateHolderImpl::Instance().SetActiveTracks({track}, track);
    TracksStateHolderImpl::Instance().SetCurrentPoint(track, 2);
    view->SetCenter(PointOf(track, 2));

    const QImage image = DrawFrame();
    // The sprite's hot spot is (12, 12) of its 28 x 28 cell; its opaque pixels land around the
    // point's pixel.
    const PixelPoint at = view->GeoToPixel(PointOf(track, 2));
    int opaque = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 28; ++x) {
            // Partly transparent pixels mix with what is painted beneath them, so their final
            // colour cannot be told from the sheet.
            if (qAlpha(sheet.pixel(x, y)) < 255)
                continue;
            ++opaque;
            // For a point at pixel (400, 300) the cell's corner lands at (388, 288). Setting the
            // alpha bits on both sides leaves red, green and blue to compare.
            ASSERT_EQ(image.pixel(at.first - 12 + x, at.second - 12 + y) | 0xFF000000,
                      sheet.pixel(x, y) | 0xFF000000)
                << x << ", " << y;
        }
    }
    // Guards against a blank cell, for which the loop would compare nothing and pass.
    EXPECT_GT(opaque, 20);
}
