// Every GPX sample, opened alone and zoomed to, shows its tracks at their ends.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "app/mapview/tests/TrackViewFixture.h"
#include "testsupport/TestPaths.h"

namespace {

// Samples the loader turns down as holding no track.
const std::set<std::string> kNoTrack = {
    "garmin-vivosmart-hr.gpx",  // every point at 0, 0
    "metadata.gpx",             // metadata only
};

std::vector<std::string> GpxSamples()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::SamplesDir())) {
        if (entry.path().extension() == ".gpx")
            names.push_back(entry.path().filename().string());
    }
    // Directory iteration gives no fixed order; sorting makes the samples run in the same order
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a pixel within two of (x, y) is near one of the colours (0x00BBGGRR).
bool ColorNear(const QImage& image, const PixelPoint& at, const std::vector<std::uint32_t>& colors)
{
    for (int y = at.second - 2; y <= at.second + 2; ++y) {
        for (int x = at.first - 2; x <= at.first + 2; ++x) {
            // A point near the border has neighbours outside the image, where QImage::pixel has
            // nothing valid to read.
            if (!image.rect().contains(x, y))
                continue;
            const QRgb pixel = image.pixel(x, y);
            for (std::uint32_t color : colors) {
                // Red is the low byte of these colours, whereas QRgb keeps blue there, so the
                // channels are compared one by one. Each may differ by up to 40: 0x000000FF
                // matches a pixel of (230, 20, 0), whose differences are 25, 20 and 0.
                const int dr = std::abs(qRed(pixel) - int(color & 0xFF));
                const int dg = std::abs(qGreen(pixel) - int((color >> 8) & 0xFF));
                const int db = std::abs(qBlue(pixel) - int((color >> 16) & 0xFF));
                if (std::max({dr, dg, db}) <= 40)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST_F(TrackViewTest, EveryGpxSampleZoomedToShowsTrackColourAtItsEnds)
{
    const std::vector<std::string> samples = GpxSamples();
    ASSERT_FALSE(samples.empty());
    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        if (kNoTrack.count(name)) {
            // The load itself is the check here: it is given the no-track result to expect, and
            // nothing is opened or drawn.
            DocumentFixtures::LoadSample(name, TrackLoaderI::LS_NO_TRACK);
            continue;
        }
        auto source = DocumentFixtures::LoadSample(name);
        const DocumentFixtures::MergedFile file = DocumentFixtures::OpenAndAnnounce(*source);
        const boost::shared_ptr<TrackI> track = TrackTreeHolder::Instance().GetTrack(file.file);
        ASSERT_TRUE(track);
        std::vector<std::uint32_t> colors;
        // The file's track joins the segments, but colours are looked up per segment, so an end
        // may show any one of them.
        for (int segment : file.segments)
            colors.push_back(
                TracksStateHolderImpl::Instance().GetTrackColors().GetTrackColor(segment));

        view->ZoomToTracks({file.file});
        const QImage image = DrawFrame();

        for (int index : {track->GetNav().GetFirstValid(), track->GetNav().GetLastValid()}) {
            // Stops before a negative index, which is no point of the track, reaches PointOf.
            ASSERT_GE(index, 0);
            const PixelPoint pixel = view->GeoToPixel(PointOf(file.file, index));
            EXPECT_TRUE(ColorNear(image, pixel, colors))
                << index << " at " << pixel.first << ", " << pixel.second;
        }
        // The next sample must be alone in the document, or its ends could match a colour left by
        // this one. A failed ASSERT leaves the loop early, and TearDown closes the tracks instead.
        DocumentFixtures::CloseAll();
    }
}
