#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/tests/TrackViewFixture.h"

// A window of 800 x 600 pixels that hands its input to a map view's mouse controller, as the
// program's map pane does, with the view of TrackViewTest attached. The mouse events go to it
// directly (no window system in between), so each test says exactly which buttons are held.
class MapHostWidget : public QWidget
{
public:
    explicit MapHostWidget(TrackViewData& view) : m_view(view)
    {
        resize(800, 600);
        view.AttachWindow(*this);
    }

protected:
    bool event(QEvent* event) override
    {
        // Events of the widget's own construction come before the view is attached.
        MouseControllerImpl* mouse = m_view.GetMouse();
        return (mouse && mouse->HandleEvent(event)) || QWidget::event(event);
    }

private:
    TrackViewData& m_view;
};

class MouseTest : public TrackViewTest
{
protected:
    void SetUp() override
    {
        TrackViewTest::SetUp();
        host = std::make_unique<MapHostWidget>(*view);
        mouse = view->GetMouse();
    }
    void TearDown() override
    {
        host.reset();
        TrackViewTest::TearDown();
    }

    void Send(QEvent::Type type, const PixelPoint& at, Qt::MouseButton button,
              Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF local(at.first, at.second);
        QMouseEvent event(type, local, host->mapToGlobal(local), button, buttons, modifiers);
        QCoreApplication::sendEvent(host.get(), &event);
    }
    void Press(const PixelPoint& at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    void Release(const PixelPoint& at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    void Move(const PixelPoint& at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void Click(const PixelPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(at, Qt::LeftButton, modifiers);
        Release(at, Qt::LeftButton, modifiers);
    }
    void Wheel(const PixelPoint& at, int delta)
    {
        const QPointF local(at.first, at.second);
        QWheelEvent event(local, host->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.get(), &event);
    }
    PixelPoint PixelOf(int track, int index) const
    {
        return view->GeoToPixel(PointOf(track, index));
    }

    std::unique_ptr<MapHostWidget> host;
    MouseControllerImpl* mouse = nullptr;
};

// The view over the program's document of DocumentFixtures::BuildFile, at 1 m/px on its first
// segment's middle point, with that segment the active track.
class MouseDocumentTest : public MouseTest
{
protected:
    void SetUp() override
    {
        MouseTest::SetUp();
        source = DocumentFixtures::BuildFile();
        merged = DocumentFixtures::OpenAndAnnounce(*source);
        track = merged.segments[0];
        TracksStateHolderImpl::Instance().SetActiveTracks({track}, track);
        view->SetScale(1);
        view->SetCenter(PointOf(track, 2));
    }
    // The hover a rested frame would have found: point index of the track.
    void HoverPoint(int index)
    {
        HoverRecord& hover = view->GetHover();
        hover.state = HoverRecord::SELECTED_POINT;
        hover.track = track;
        hover.index = index;
        const PixelPoint pixel = PixelOf(track, index);
        hover.x = pixel.first;
        hover.y = pixel.second;
    }
    static std::pair<int, int> Current()
    {
        return TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    }
    static void ExpectGeoNear(const GeoPoint& a, const GeoPoint& b, double reach)
    {
        EXPECT_NEAR(a.first, b.first, reach);
        EXPECT_NEAR(a.second, b.second, reach);
    }

    boost::shared_ptr<DocumentFixtures::SourceFile> source;
    DocumentFixtures::MergedFile merged;
    int track = 0;
};
