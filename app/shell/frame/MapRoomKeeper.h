#pragma once

#include <functional>

#include <QObject>

class QMainWindow;

// Keeps the map its room as the main window changes size. While the panes are at their
// default widths (a fresh layout, or the default restored) they follow the window: each
// change of its size fits them anew (Fit, PaneSizes' rules). Once the user drags a separator,
// or a saved layout holds the user's own widths, those stay, but the map keeps at least half
// the window's width: the docked panes beside it give up width first, each side in proportion
// to its width. (Qt gives a window's shrinking to the central widget until it reaches its
// least, so without this a window opened smaller than its screen squeezes the map to a
// strip.) A child of the window; GUI thread only.
class MapRoomKeeper : public QObject
{
public:
    // Sets the panes' default widths for a window that wide.
    using Fit = std::function<void(int windowWidth)>;

    MapRoomKeeper(QMainWindow* frame, Fit fit);

    // The panes are at their default widths from now on, or hold the user's own.
    void FollowWindow(bool follow) { m_following = follow; }
    // Gives the map its half now, taking from the docked side panes.
    void Keep();
    // The window's width that neither the map nor the docked side panes take (their
    // separators), as laid out now; 0 before the window has a map.
    int Chrome() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnResized();

    QMainWindow* m_frame;
    Fit m_fit;
    bool m_following = true;
    bool m_queued = false;
};
