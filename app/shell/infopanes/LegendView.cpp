/*
 * Paints a vertical colour bar with a title, ticks and labels. A paint event resolves a
 * LegendSource from the tracks state and the palettes, and the three-argument Draw works from that
 * source alone as far as colours go. Draw first clears the title, labels and layout and then fills
 * them as it goes, so the getters describe the latest paint even when it stopped early. The text
 * is measured before the layout is computed, and the layout supplies the pixel sizes from which
 * the scale makes its ticks.
 */
#include "app/shell/infopanes/LegendView.h"

#include <cmath>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/trackview/MapViewState.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/GdiplusText.h"
#include "baseui/HandlerGuard.h"
#include "baseui/ResourceTable.h"
#include "commonui/OptUnits.h"
#include "core/Locale.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

const int kMinHeight = 10;
const std::uint32_t kTextColor = 0xFF696969;
const QColor kTickColor(0xA9, 0xA9, 0xA9);

// Without a current palette the name part is empty and the unit text is still passed on.
std::wstring MakeTitle(int parameterCode)
{
    OptUnits& units = OptUnits::GetInstance();
    const boost::shared_ptr<PaletteI> palette = MapViewState::Instance().GetCurrentPalette();
    return LegendTitle(
        palette ? palette->GetName() : std::wstring(),
        LegendUnitText(parameterCode, units.GetMeasuringSystem(), units.GetTemperatureUnits()));
}

void DrawBar(QPainter& painter, const LegendLayout& layout, const ColorMixerI& mixer)
{
    const double minimum = mixer.GetMinimum();
    const double span = mixer.GetMaximum() - minimum;
    const int height = layout.barHeight;
    for (int i = 0; i < height; ++i) {
        // High values are at the top: with minimum 0, span 100 and height 50, row 0 takes the
        // colour of 98 and row 49 that of 0. The maximum itself is not sampled.
        const double value = minimum + (height - i - 1) * span / height;
        painter.fillRect(QRect(layout.barLeft, layout.barTop + i, layout.barWidth + 1, 1),
                         QColor::fromRgba(mixer.GetColor(value)));
    }
}

}  // namespace

// Keeps the line in m_title, so GetTitle returns it as it would a palette's title.
void LegendView::DrawOwnColorsLine(QPainter& painter, const QSize& size)
{
    m_title = ResourceTable::LoadString(ShellId::LEGEND_OWN_COLORS);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kTextColor));
    // Two fifths of the font height in whole pixels: a height of 14 gives 28 / 5 = 5.
    const int margin = QFontMetrics(font).height() * 2 / 5;
    painter.drawText(QRect(QPoint(0, 0), size).adjusted(margin, margin, -margin, -margin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdWString(m_title));
}

LegendSource LegendSource::OfCurrentTrack()
{
    LegendSource source;
    const boost::shared_ptr<PaletteI> chosen = MapViewState::Instance().GetCurrentPalette();
    // This first answer stands for the early returns below and for a record whose palette is not
    // found; a palette that is found replaces it.
    source.ownColors = !chosen || chosen->GetParameterCode() == PaletteParameter::NONE;
    const int current = TracksStateHolderImpl::Instance().GetTracksState().GetCurrentTrack();
    if (current < 0)
        return source;
    std::vector<int> segments;
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(current, segments);
    if (segments.empty())
        return source;
    const TrackDrawRecord record =
        TracksStateHolderImpl::Instance().GetTrackColors().GetDrawRecord(segments.front());
    const boost::shared_ptr<PaletteI> palette =
        MapViewState::Instance().GetPalettes().GetPalette(record.palette);
    if (palette) {
        source.mixer = palette->GetColorMixer();
        source.parameterCode = palette->GetParameterCode();
        source.ownColors = source.parameterCode == PaletteParameter::NONE;
    }
    return source;
}

LegendView::LegendView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not erase the background of an opaque widget, so Draw must cover the whole area
    // itself, which it does before its first return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LegendView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    HandlerGuard::RunQuietly([&] { Draw(painter, size()); });
}

void LegendView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void LegendView::Draw(QPainter& painter, const QSize& size)
{
    Draw(painter, size, LegendSource::OfCurrentTrack());
}

void LegendView::Draw(QPainter& painter, const QSize& size, const LegendSource& source)
{
    ++m_paints;
    m_labels.clear();
    m_title.clear();
    m_layout = LegendLayout();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (size.width() <= 0 || size.height() < kMinHeight)
        return;
    // ownColors counts only when there is no mixer; with neither, the area stays white.
    if (!source.mixer) {
        if (source.ownColors)
            DrawOwnColorsLine(painter, size);
        return;
    }
    const double minimum = source.mixer->GetMinimum();
    const double maximum = source.mixer->GetMaximum();
    // DrawBar and the scale need a real span. A NaN or infinite end makes the difference
    // non-finite, so this test covers both ends.
    if (maximum - minimum == 0 || !std::isfinite(maximum - minimum))
        return;
    GdiplusText text(L"Arial", 11, kTextColor, GdiplusText::Regular);
    // The maximum's whole part is the sample for the label size. It is clamped before the cast
    // because converting a double outside int's range is undefined.
    const QSizeF sample =
        text.GetSize(painter, Locale::GetIntString(static_cast<int>(ClampLegendValue(maximum))));
    const LegendLayout layout =
        LegendLayout::Compute(size.width(), size.height(), sample.width(), sample.height());
    LegendScale scale;
    LegendTickRange(minimum, maximum, source.parameterCode,
                    OptUnits::GetInstance().GetMeasuringSystem(), scale);
    scale.barHeight = layout.barHeight;
    scale.labelSpacing = static_cast<int>(layout.margin + sample.height());
    scale.textHeight = static_cast<int>(sample.height());
    const std::vector<LegendTick> ticks = scale.MakeTicks();

    m_layout = layout;
    DrawBar(painter, layout, *source.mixer);
    m_title = MakeTitle(source.parameterCode);
    text.DrawTextW(painter, m_title, QPointF(layout.margin, layout.margin), 0x00);
    painter.setPen(QPen(kTickColor, 1));
    const int x = layout.barLeft + layout.barWidth;
    for (const LegendTick& tick : ticks) {
        // tick.y counts upwards from the bar's lowest row: with barTop 20 and barHeight 100, a
        // tick at 0 is drawn at y 119 and one at 99 at y 20.
        const int y = layout.barTop + layout.barHeight - tick.y - 1;
        painter.drawLine(x, y, x + (tick.major ? 6 : 1), y);
        if (tick.label.empty())
            continue;
        text.DrawTextW(painter, tick.label, QPointF(x + 6 + layout.margin, y), 0x10);
        m_labels.push_back(tick.label);
    }
}
