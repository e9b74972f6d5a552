/*
 * Draws the same random tracks once in a single band and again in several, and compares the images
 * pixel by pixel. AddTrack stores a track in the holder and widens the shared box, the transform
 * is fitted to that box, and Render draws the records through fresh layers into a new image.
 * Tracks have to be added before the fit, and the fit made before the first Render.
 */
#include <random>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/document/tests/DocumentFixtures.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/view/CoordTransform.h"
#include "app/mapview/view/DrawingLayers.h"

namespace {

constexpr int WIDTH = 300;
constexpr int HEIGHT = 200;

class TrackBandsTest : public ::testing::Test
{
protected:
    int AddTrack(const std::vector<TrackPoint>& points)
    {
        // Each point widens the box, whether it is valid or not.
        for (const TrackPoint& point : points) {
            const TVector3<double>& at = point.position;
            box = {std::min(box[0], at.x), std::min(box[1], at.y), std::max(box[2], at.x),
                   std::max(box[3], at.y)};
        }
        return DocumentFixtures::AddOneSegmentFile(holder, points);
    }

    QImage Render(const std::vector<TrackDrawRecord>& records, int bands, bool showDeleted)
    {
        // QImage leaves new pixels uninitialised, so the comparison relies on the frame writing
        // every one of them, background included.
        QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        DrawingLayers layers;
        layers.SetBackground(QColor(0xFF, 0xFF, 0xFF));
        layers.SetMapFlag(false);
        // EXPECT rather than ASSERT, as gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(layers.BeginFrame(painter, QRect(0, 0, WIDTH, HEIGHT)));
        TrackDrawContext context;
        SetTrackLayers(context, layers);
        context.transform = &transform;
        context.clientRect = transform.GetClientRect();
        TrackDrawSources sources{&records, &holder, &palettes, showDeleted};
        sources.bands = bands;
        DrawTracks(context, sources);
        layers.EndFrame();
        return image;
    }

    CoordTransform transform;
    TrackTreeHolder holder;
    PaletteList palettes;  // "Segments", then "Speed"
    // Starts inside out, so the first point sets all four sides: (3, 5) gives {3, 5, 3, 5}.
    DoubleBox box{1e300, 1e300, -1e300, -1e300};
};

TrackDrawRecord Record(int id, int style, int palette)
{
    TrackDrawRecord record;
    record.trackId = id;
    record.style = style;
    record.lineColor = 0x2080F0 + 0x101010 * id;
    record.outlineColor = 0x303030;
    record.lineWidth = 4;
    record.outlineWidth = 6;
    record.palette = palette;
    return record;
}

// "" when the images are alike, else the first pixel that differs.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
        }
    }
    return "";
}

}  // namespace

// Selected tracks drawn in bands of rows on several threads give the frame one thread draws,
// pixel for pixel: lines cut into the same arrows, shadows, dashed filtered points and the
// one-point marker across every seam between bands, down to bands of one row each, with tracks
// that run out of the view.
TEST_F(TrackBandsTest, BandsDrawTheFrameOneThreadDraws)
{
    std::mt19937 random(7);
    std::vector<TrackDrawRecord> records;
    const int styles[] = {TrackDrawRecord::ARROWS, TrackDrawRecord::SELECTED};
    // Styles go by t % 2 and palettes by t % 3, so both styles meet both palettes: t = 2 draws
    // arrows with palette 1, t = 5 the selected style with it.
    for (int t = 0; t < 6; ++t) {
        const int id = AddTrack(TrackMaker::RandomWalk(random, 400, 0.25));
        records.push_back(Record(id, styles[t % 2], t % 3 == 2 ? 1 : 0));
    }
    std::vector<TrackPoint> onePoint = TrackMaker::RandomWalk(random, 5, 1.0);
    onePoint[2] = TrackMaker::Point(onePoint[2].position.x, onePoint[2].position.y, 1e4);
    records.push_back(Record(AddTrack(onePoint), TrackDrawRecord::ARROWS, 0));
    transform.SetClientRect({0, 0, WIDTH, HEIGHT});
    transform.FitBox(box, 1.4);

    for (const bool showDeleted : {true, false}) {
        const QImage alone = Render(records, 1, showDeleted);
        int inked = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x)
                inked += alone.pixel(x, y) != 0xFFFFFFFFu;
        }
        // Two blank frames would match as well, so more than 6000 of the 60000 pixels have to
        // differ from white.
        EXPECT_GT(inked, WIDTH * HEIGHT / 10);
        // 7 does not divide the 200 rows (7 * 28 = 196), so those bands cannot all be equally
        // high.
        for (const int bands : {2, 7, HEIGHT}) {
            SCOPED_TRACE(testing::Message() << bands << " bands, deleted shown " << showDeleted);
            EXPECT_EQ(FirstDifference(Render(records, bands, showDeleted), alone), "");
        }
    }
}
