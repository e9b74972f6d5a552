// The current point drawn over the program's document: the sprite sheet's first sprite, centred
// on the point.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/tracks/SpriteSheet.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/view/CoordTransform.h"

TEST(TrackDrawingProgramTest, CurrentPointShowsSpriteZero)
{
    TracksStateHolderImpl::EnsureCreated();
    // The document and its state are shared by the whole program, so files left open by another
    // test are closed first, and this test's own are closed at the end.
    DocumentFixtures::CloseAll();
    const DocumentFixtures::MergedFile file =
        DocumentFixtures::OpenAndAnnounce(*DocumentFixtures::BuildFile());
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    state.SetActiveTracks({file.segments[0]}, file.segments[0]);
    state.SetCurrentPoint(file.segments[0], 2);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(TrackTreeHolder::Instance().GetTrack(file.segments[0])->GetPosition(2, x, y, z));
    CoordTransform transform;
    transform.SetClientRect({0, 0, 200, 100});
    // Puts the current point at the middle of the client, pixel 100, 50, where the expected image
    // draws its sprite. The scale does not matter to that.
    transform.SetCenter({x, y});
    transform.SetScale(1.0);

    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    QPainter painter(&image);
    SpriteSheet sprites;
    TrackDrawContext context;
    context.trackLayer = &painter;
    context.sprites = &sprites;
    context.transform = &transform;
    context.clientRect = transform.GetClientRect();
    DrawCurrentPoint(context);
    // Painting has to be finished before the image is compared.
    painter.end();

    QImage expected(200, 100, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0xFFFFFFFF);
    QPainter spritePainter(&expected);
    // Drawn straight from the same sheet, so the test depends on the sprite chosen and its place,
    // not on how it looks.
    sprites.Draw(SpriteSheet::CURRENT_POINT, 100, 50, spritePainter);
    spritePainter.end();
    EXPECT_EQ(image, expected);
    QImage blank(200, 100, QImage::Format_ARGB32_Premultiplied);
    blank.fill(0xFFFFFFFF);
    // Without this the test would also pass if neither painter had drawn anything.
    EXPECT_NE(image, blank);
    DocumentFixtures::CloseAll();
}
