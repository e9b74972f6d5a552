/*
 * Adapts Qt's widget events to the TrackViewData that draws the map and answers for its state.
 * event() sees everything first, painting and resizing included: it asks for frames, offers the
 * event to the mouse controller and only then lets QFrame dispatch it to paintEvent or
 * resizeEvent. Those two give the data one coordinate system, the area inside the frame with its
 * origin at 0, 0.
 */
#include "app/shell/frame/TrackView.h"

#include <boost/make_shared.hpp>

#include <QEvent>
#include <QPainter>

#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/HandlerGuard.h"
#include "baseui/ResourceTable.h"

namespace {

// The input that asks for two frames: the mouse tools and keys will act on it.
bool AsksForTwoFrames(QEvent::Type type)
{
    // Paint events stay out of this list: a paint that asked for two more frames would keep the
    // view redrawing.
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Enter:
        case QEvent::Leave:
            return true;
        default:
            return false;
    }
}

}  // namespace

TrackView::TrackView(boost::shared_ptr<const MonotonicClock> clock, QWidget* parent)
    : QFrame(parent), m_data(boost::make_shared<TrackViewData>(std::move(clock)))
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::ClickFocus);
    // Every frame covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A virtual call in a constructor stops at this class, so a derived view's GetTitleId is not
    // used here.
    setWindowTitle(QString::fromStdWString(ResourceTable::LoadString(GetTitleId())));
    m_data->AttachWindow(*this);
}

TrackView::~TrackView() = default;

int TrackView::GetTitleId() const
{
    return ShellId::TRACK_VIEW_TITLE;
}

void TrackView::ZoomToTracks(const std::vector<int>& ids)
{
    m_data->ZoomToTracks(ids);
}

void TrackView::ShowPoint(bool center, bool zoom, int track, int index)
{
    m_data->ShowPoint(center, zoom, track, index);
}

bool TrackView::NeedsRedraw()
{
    return m_data->NeedsRedraw();
}

bool TrackView::event(QEvent* event)
{
    if (AsksForTwoFrames(event->type()))
        m_data->SetRedrawCounter(2);
    bool handled = false;
    // Widget events arrive before the view has its window, and so its mouse controller.
    if (MouseControllerImpl* mouse = m_data->GetMouse())
        HandlerGuard::Run([&] { handled = mouse->HandleEvent(event); });
    // An event the controller has handled never reaches QFrame, and so none of its handlers run.
    return handled || QFrame::event(event);
}

void TrackView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame lies outside the contents rectangle, so it is drawn before the clip and the shift
    // of origin.
    drawFrame(&painter);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    HandlerGuard::Run([&] { m_data->Paint(painter); });
}

void TrackView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect client = contentsRect();
    // The size leaves the frame out, to match paintEvent: with a frame 2 pixels wide, a widget of
    // 804 by 604 gives 0, 0, 800, 600.
    m_data->SetClientRect({0, 0, client.width(), client.height()});
}
