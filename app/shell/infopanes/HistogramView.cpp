/*
 * Draws bin counts as vertical lines and drops its data when the current track changes. The bus
 * calls OnActiveChanged, which notes the track, empties m_data and repaints. paintEvent moves the
 * origin inside the frame and calls Draw, which computes the bins afresh from m_data.values for
 * the given width and keeps their counts in m_data.
 */
#include "app/shell/infopanes/HistogramView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "baseui/HandlerGuard.h"

namespace {

const QColor kFrameColor = QColor::fromRgba(0x406495ED);
const QColor kBinColor = QColor::fromRgba(0xFF008000);

}  // namespace

HistogramView::HistogramView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::ClickFocus);
    const QPointer<HistogramView> view = this;
    GEventManagerImpl::Instance().Subscribe(
        {GEvent::ACTIVE_CHANGED},
        [view] {
            if (view)
                view->OnActiveChanged();
        },
        0);
}

void HistogramView::OnActiveChanged()
{
    const int current = TracksStateHolderImpl::Instance().GetTracksState().GetCurrentTrack();
    if (current < 0)
        return;
    m_data.trackId = current;
    m_data.Clear();
    repaint();
}

void HistogramView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.translate(area.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    HandlerGuard::RunQuietly([&] { Draw(painter, area.size()); });
}

void HistogramView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

void HistogramView::Draw(QPainter& painter, const QSize& size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kFrameColor, 1, Qt::DashDotLine));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the one-pixel pen on whole pixels, so antialiasing does not
    // smear the straight edges.
    painter.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    painter.setRenderHint(QPainter::Antialiasing, false);

    // One bin per pixel column, so bin i is drawn at x = i.
    const HistogramBins bins = HistogramBins::Compute(m_data.values, width);
    m_data.binCounts = bins.counts;
    if (bins.upper == 0 || bins.largest == 0)
        return;
    painter.setPen(QPen(kBinColor, 1));
    const int count = std::min(static_cast<int>(bins.counts.size()), width);
    for (int i = 0; i < count; ++i) {
        const int n = bins.counts[i];
        if (n == 0)
            continue;
        // The 1.5 rounds and adds one pixel, so even a tiny count stays visible. At height 100
        // with a largest count of 8, a count of 4 gives 51.5, cut to 51: the line runs from y 99
        // up to 49.
        const int length = static_cast<int>(height * static_cast<double>(n) / bins.largest + 1.5);
        painter.drawLine(i, height - 1, i, height - length);
    }
}
