#pragma once

#include <map>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class DockingPane;
class DockingPaneTabbedContainer;
class PaneWndIface;
class QMainWindow;
class QWidget;

// The frame's docking panes by id: one DockingPane (a QDockWidget "pane-<id>") per id in the
// frame's QMainWindow, arranged by side and neighbour, floated, tabbed together, shown and
// closed, and saved and restored with a layout version. Each pane sits in one tab group
// (DockingPaneTabbedContainer) that runs its blinking; giving a pane's window the focus
// (activating it) ends its blinking.
//
// Every operation on an id without a pane does nothing; IsPaneFloating then answers false
// and IsPaneClosed true. The manager is a child of the frame and ends with it. GUI thread only.
class DockingPaneManager : public QObject
{
    Q_OBJECT

public:
    // Sides of DockPane and CreatePane.
    enum Direction : int
    {
        kLeft = 0,
        kRight = 1,
        kTop = 2,
        kBottom = 3,
    };
    // The neighbour id that stands for the frame's central area.
    static const int kCentralArea = 0;

    explicit DockingPaneManager(QMainWindow* frame);
    ~DockingPaneManager() override;

    // Makes pane id at that side of the frame, sized along the side's axis (a width for the
    // left and right, a height for the top and bottom), with DockingPane's option flags. The
    // pane of an id that exists is returned as it is.
    DockingPane* CreatePane(int id, QSize size, int side, unsigned options, PaneWndIface* window);
    DockingPane* FindPane(int id) const;
    // Shows the pane (making its window on the first show) and, with focus, gives it the focus.
    void ShowPane(int id, bool focus);
    void ClosePane(int id);
    bool IsPaneClosed(int id) const;
    // A closed pane shows without the focus; an open one closes.
    void TogglePane(int id);
    // Makes a floating pane at least that large, and a docked one at least that wide (at the
    // left or right) or high (at the top or bottom).
    void GrowPane(int id, const QSize& least);
    // Gives a floating pane that size, and a docked one that width (at the left or right) or
    // height (at the top or bottom), larger or smaller than it was.
    void SizePane(int id, const QSize& size);
    // Docks the pane at that side of the neighbour pane, or of the central area.
    void DockPane(int id, int direction, int neighbourId);
    // Floats the pane in the screen rectangle.
    void FloatPane(int id, const QRect& rect);
    // Makes the pane a tab beside the neighbour.
    void AttachPane(int id, int neighbourId);
    // Shows the pane and brings its tab to the front.
    void SelectPane(int id);
    bool IsPaneFloating(int id) const;
    // Starts or stops the blinking of the pane's tab.
    void BlinkPane(int id, bool on);

    QByteArray SaveState(int version) const;
    // False, changing nothing, when the state is not one of that version.
    bool RestoreState(const QByteArray& state, int version);

protected:
    // The pane got the focus: it stops blinking.
    void OnActivatePane(DockingPane* pane);

private:
    DockingPaneTabbedContainer* NewContainer();
    void GiveOwnContainer(DockingPane* pane);
    void OnFocusChanged(QWidget* now);

    QMainWindow* m_frame;
    std::map<int, QPointer<DockingPane>> m_panes;
};
