#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include <QFrame>

#include "baseui/PaneWndIface.h"

class MonotonicClock;
class TrackViewData;

// The map pane: a sunken frame in the centre of the main window that shows the document's
// tracks through its TrackViewData. It paints only when asked: the frame tick polls
// NeedsRedraw and calls update(). Every input to it asks for two frames; a resize sets the
// view's client rectangle. Mouse and key events go to the view's mouse controller. The main frame
// puts its file drop target on it. GUI thread only.
class TrackView : public QFrame, public PaneWndIface
{
    Q_OBJECT

public:
    explicit TrackView(boost::shared_ptr<const MonotonicClock> clock, QWidget* parent = nullptr);
    ~TrackView() override;

    QWidget* GetWnd() override { return this; }
    // The window exists with the object.
    void DoCreate() override {}
    int GetTitleId() const override;

    void ZoomToTracks(const std::vector<int>& ids);
    void ShowPoint(bool center, bool zoom, int track, int index);
    bool NeedsRedraw();
    TrackViewData& GetData() { return *m_data; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    boost::shared_ptr<TrackViewData> m_data;
};
