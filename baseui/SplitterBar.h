#pragma once

#include <memory>
#include <vector>

#include <QPoint>
#include <QWidget>
#include <boost/function.hpp>

#include "baseui/DlgRect.h"

class DlgResizer;

// A thin bar between two groups of a dialog's controls. Dragging it moves the controls'
// sides next to it (or whole controls) by the same distance, within the margins of the
// controls it resizes; the moved callback then gets the bar's control id, once per press, when
// the button is released or the drag is lost (the window deactivates, the bar hides, another
// widget grabs the mouse).
//
// The bar is a child control of the dialog with an id of its own (WidgetIds), given before
// Init. States: idle; pressed (the button is down on the bar); dragging (pressed, and the
// margins leave room to move). Each drag measures the controls afresh at the press and moves
// them from those rectangles, so that going back restores them exactly. GUI thread only.
class SplitterBar : public QWidget
{
    Q_OBJECT

public:
    enum BarMode
    {
        MovesVertically = 0,    // a horizontal bar between an upper and a lower group
        MovesHorizontally = 1,  // a vertical bar between a left and a right group
    };
    enum Pos
    {
        Before = 0,  // left of or above the bar
        After = 1,   // right of or below the bar
    };
    enum CtrlMode
    {
        Resize = 0,     // the side next to the bar follows it; the margin limits the drag
        MoveWhole = 1,  // the control moves with the bar
    };

    explicit SplitterBar(QWidget* parent = nullptr);
    ~SplitterBar() override;

    void Init(QWidget* dialog, BarMode mode, boost::function<void(int)> moved);
    void AddControl(Pos pos, int id, CtrlMode mode, int margin);
    // Places the bar in the gap between the two groups, spanning both.
    void FillGapWithBar();
    // Moves the bar and its controls by delta, ignoring the margins.
    void Shift(int delta);
    bool IsDragging() const { return m_dragging; }

protected:
    void StopDragging();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Control
    {
        int id;
        CtrlMode mode;
        Pos pos;
        int margin;
    };

    QPoint ToDialog(const QPoint& local) const;
    // Measures the controls and returns the rectangle the cursor may move in.
    DlgRect StartDrag(const QPoint& pressPoint);
    void DragTo(const QPoint& point);

    bool m_pressed = false;
    bool m_dragging = false;
    BarMode m_mode = MovesVertically;
    QPoint m_dragPoint{-1, -1};
    DlgRect m_limits;
    QWidget* m_dialog = nullptr;
    int m_barId = 0;
    std::vector<Control> m_controls;
    std::unique_ptr<DlgResizer> m_snapshot;
    boost::function<void(int)> m_moved;
};
