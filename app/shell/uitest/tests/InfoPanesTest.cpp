// The legend, histogram and profile panes: what they draw for the document and when.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/ViewSettings.h"
#include "app/mapview/palettes/ColorMixer.h"
#include "app/mapview/palettes/Palette.h"
#include "app/mapview/trackview/MapViewState.h"
#include "app/shell/infopanes/HistogramDlg.h"
#include "app/shell/infopanes/HistogramView.h"
#include "app/shell/infopanes/LegendDlg.h"
#include "app/shell/infopanes/LegendView.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"
#include "testsupport/UiTest.h"

namespace {

// Draws the legend and the histogram into images in memory, then reads back pixels, labels and
// layout; white is the background both must paint. OpenColoured prepares the document in order:
// the palette, the file, the current segment, then a frame tick. The legend then takes its colours
// from the palette, and the histogram drops the values of the track before. Settings, tracks and
// units are shared singletons, so what one step sets holds for the next drawing.
const QRgb kWhite = qRgb(255, 255, 255);

class InfoPanesTest : public ShellTest
{
protected:
    // A file of the fixture opened, its first segment made current and the tracks coloured by
    // the palette at that position.
    DocumentFixtures::MergedFile OpenColoured(int palette)
    {
        AppSettings::Instance().View().ColorBy().Set(palette);
        // Kept in the fixture so that the source file outlives this call and stays available while
        // the test uses the merged one.
        source = DocumentFixtures::BuildFile();
        DocumentFixtures::MergedFile merged = DocumentFixtures::OpenAndAnnounce(*source);
        TracksStateHolderImpl::Instance().SetActiveTracks({merged.segments.front()},
                                                          merged.segments.front());
        // Comes last, so whatever reacts to the tick finds palette, file and current segment
        // already in place.
        FireFrameTick();
        return merged;
    }

    static QImage Render(LegendView& legend, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        // Black shows what was left unpainted: an all-white result then means that the legend
        // painted its whole area.
        image.fill(Qt::black);
        QPainter painter(&image);
        legend.Draw(painter, size);
        return image;
    }

    static bool AllWhite(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != kWhite)
                    return false;
            }
        }
        return true;
    }

    boost::shared_ptr<DocumentFixtures::SourceFile> source;
};

}  // namespace

TEST_F(InfoPanesTest, TheLegendShowsTheCurrentTracksPaletteTopDown)
{
    LegendView legend;
    // The default colour mode "Segments": one line says the tracks keep their own colours.
    AppSettings::Instance().View().ColorBy().Set(0);
    EXPECT_FALSE(AllWhite(Render(legend, QSize(200, 300)))) << "no current track";
    EXPECT_EQ(legend.GetTitle(), L"Each segment is drawn in its own colour.");
    EXPECT_TRUE(legend.GetLabels().empty());

    OpenColoured(1);
    const boost::shared_ptr<ColorMixerI> mixer =
        MapViewState::Instance().GetPalettes().GetPalette(1)->GetColorMixer();
    ASSERT_TRUE(mixer);
    const QImage image = Render(legend, QSize(200, 300));
    const LegendLayout& layout = legend.GetLayout();
    // A bar this tall also keeps the pixel positions below inside the image and the division by
    // the height valid.
    ASSERT_GT(layout.barHeight, 100);
    const double minimum = mixer->GetMinimum();
    const double span = mixer->GetMaximum() - minimum;
    // Rows count up from the minimum at the bottom, so the top row stays one step short of the
    // maximum: with 200 rows and a span of 100 it would stand for 199 * 100 / 200 = 99.5 above the
    // minimum.
    const double top = minimum + (layout.barHeight - 1) * span / layout.barHeight;
    // The pixel of an RGB32 image reads as opaque, so the alpha bits are set in the expected
    // colour as well.
    EXPECT_EQ(image.pixel(layout.barLeft + 1, layout.barTop), mixer->GetColor(top) | 0xFF000000);
    EXPECT_EQ(image.pixel(layout.barLeft + 1, layout.barTop + layout.barHeight - 1),
              mixer->GetColor(minimum) | 0xFF000000);
    // The row just below the bar is background again, so the bar is exactly barHeight rows tall.
    EXPECT_EQ(image.pixel(layout.barLeft + 1, layout.barTop + layout.barHeight), kWhite);
    EXPECT_EQ(legend.GetTitle(), L"Speed, km/h");
    ASSERT_GE(legend.GetLabels().size(), 2u);
    // Labels are listed from the bottom of the scale upwards, and the last is the maximum with its
    // fraction cut off.
    EXPECT_EQ(legend.GetLabels().front(), L"0");
    EXPECT_EQ(legend.GetLabels().back(), std::to_wstring(static_cast<int>(mixer->GetMaximum())));

    EXPECT_TRUE(AllWhite(Render(legend, QSize(200, 9)))) << "lower than 10 pixels";
    AppSettings::Instance().View().ColorBy().Set(0);
    FireFrameTick();
    EXPECT_FALSE(AllWhite(Render(legend, QSize(200, 300)))) << "the tracks' own colours";
    EXPECT_EQ(legend.GetTitle(), L"Each segment is drawn in its own colour.");
    // The layout has to be reset, not left over from the palette drawn before.
    EXPECT_EQ(legend.GetLayout().barHeight, 0);
}

TEST_F(InfoPanesTest, APaletteStopNoLabelCanHoldStillDrawsTheLegend)
{
    Palette palette;
    ASSERT_TRUE(
        palette.Load(QString::fromUtf8(BRV_TEST_DATA_DIR "/Palettes/HugeStop.xml").toStdWString()));
    LegendView legend;
    // Handed straight to Draw, so the palette is tested without a document or a current track.
    LegendSource source;
    source.mixer = palette.GetColorMixer();
    source.parameterCode = palette.GetParameterCode();
    ASSERT_TRUE(source.mixer);
    // The units change the numbers on the scale, so the bounds on label count and length are
    // checked in both systems.
    for (int system : {UnitsConv::METRIC, UnitsConv::FEET_AND_MILES}) {
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(system);
        QImage image(200, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        legend.Draw(painter, image.size(), source);
        EXPECT_GT(legend.GetLayout().barHeight, 100) << system;
        EXPECT_LE(legend.GetLabels().size(), 30u) << system;
        for (const std::wstring& label : legend.GetLabels())
            EXPECT_LE(label.size(), 14u) << system;  // "-1,000,000,000" at most
    }
    // The measuring system is shared by the whole process; later tests expect metric, as in
    // "Speed, km/h".
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::METRIC);
}

TEST_F(InfoPanesTest, TheLegendPaneRepaintsAfterAChange)
{
    LegendDlg pane(nullptr);
    pane.DoCreate();
    pane.resize(200, 300);
    pane.show();
    // A window that is not yet exposed gets no paint events, so the counts below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    LegendView* legend = pane.GetLegend();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->objectName(), WidgetIds::ControlName(LegendDlg::ID_LEGEND));
    EXPECT_EQ(pane.GetTitleId(), ShellId::LEGEND_TITLE);
    EXPECT_EQ(legend->size(), pane.size());

    OpenColoured(1);
    // Taken after the file is open, so that paints already made for it do not count as the answer
    // to the notification.
    const int before = legend->GetPaintCount();
    GEventManagerImpl::Instance().Notify(GEvent::ACTIVE_CHANGED);
    FireFrameTick();
    EXPECT_GT(legend->GetPaintCount(), before);
    EXPECT_FALSE(legend->GetLabels().empty());
}

TEST_F(InfoPanesTest, TheHistogramDrawsItsFrameAndClearsForAnotherTrack)
{
    HistogramDlg pane(nullptr);
    pane.DoCreate();
    HistogramView* view = pane.GetView();
    ASSERT_NE(view, nullptr);
    for (int id : {HistogramDlg::ID_SPEED_TEXT, HistogramDlg::ID_SPEED,
                   HistogramDlg::ID_PERCENT_TEXT, HistogramDlg::ID_PERCENT})
        EXPECT_NE(pane.findChild<QWidget*>(QString::number(id)), nullptr) << id;

    QImage empty(40, 30, QImage::Format_RGB32);
    empty.fill(Qt::black);
    {
        QPainter painter(&empty);
        // Values are present, so it is the zero size and not a lack of data that must stop the
        // drawing. Width and height are tried separately.
        view->GetData().values = {1, 2, 3};
        view->Draw(painter, QSize(0, 30));
        view->Draw(painter, QSize(40, 0));
    }
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(empty.pixel(x, 10), qRgb(0, 0, 0)) << "a zero size paints nothing more";

    QImage image(40, 30, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        // Without values the background and frame are still drawn and no bins are made.
        view->GetData().values = {};
        view->Draw(painter, QSize(40, 30));
    }
    EXPECT_EQ(image.pixel(20, 15), kWhite);
    EXPECT_NE(image.pixel(0, 0), kWhite) << "the dash-dot frame";
    EXPECT_TRUE(view->GetData().binCounts.empty());

    // Stale values planted by hand: making another segment current must empty them and store the
    // new track's id.
    view->GetData().values = {1, 2, 3};
    const DocumentFixtures::MergedFile merged = OpenColoured(0);
    EXPECT_EQ(view->GetData().trackId, merged.segments.front());
    EXPECT_TRUE(view->GetData().values.empty());
}
