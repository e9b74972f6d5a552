#pragma once

#include <map>

#include <QPoint>

#include "baseui/DlgRect.h"

class QWidget;

// A scratch pad for laying out one dialog's controls: it takes a control's rectangle (in the
// dialog's coordinates) when the control is first named, lets the caller compute a target
// rectangle for it, and applies every change at once with MoveAll. Controls are found by
// their id (WidgetIds: objectName in decimal); id 0 is the dialog itself, which is never
// moved. Operations on an id without a control return false (or an empty rectangle, or 0)
// and record nothing. Copies share the dialog and copy the rectangles. GUI thread only.
class DlgResizer
{
public:
    enum Side
    {
        Top = 0,
        Bottom = 1,
        Right = 2,
        Left = 3
    };
    enum Corner
    {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3
    };
    static Side CornerSideH(Corner corner);
    static Side CornerSideV(Corner corner);

    explicit DlgResizer(QWidget* dialog);

    DlgRect GetRect(int id);
    int GetLeft(int id) { return GetRect(id).left; }
    int GetTop(int id) { return GetRect(id).top; }
    int GetRight(int id) { return GetRect(id).right; }
    int GetBottom(int id) { return GetRect(id).bottom; }
    int GetSide(int id, Side side);
    QPoint GetCorner(int id, Corner corner);

    bool SetSide(int id, Side side, int value);
    bool SetRect(int id, const DlgRect& rect);
    bool SetVertical(int id, int top, int bottom);
    bool SetHorizontal(int id, int left, int right);
    // Top and bottom (or left and right) of the reference control's target.
    bool SetVertical(int id, int refId);
    bool SetHorizontal(int id, int refId);
    bool MakeTheSame(int id, int refId);
    // The reference's target shrunk by the margin on every side.
    bool Inscribe(int id, int refId, int margin);
    // Centres the control on the reference along that axis, keeping its own size.
    bool AlignVertical(int id, int refId);
    bool AlignHorizontal(int id, int refId);
    // Moves the rectangle, keeping its size, so that the side (or corner) lands there.
    bool MoveTo(int id, Side side, int value);
    bool MoveTo(int id, Corner corner, QPoint point);
    bool ShiftSide(int id, Side side, int delta);
    bool MoveH(int id, int dx);
    bool MoveV(int id, int dy);

    // Applies every target with the dialog's updates off. With redraw false every named
    // control is also raised, in ascending id, so that the largest id ends on top.
    void MoveAll(bool redraw);
    // The dialog's client rectangle, (0, 0) to its size.
    DlgRect GetClientRect() const;

protected:
    bool Request(int id);
    QWidget* GetWnd(int id) const;

private:
    struct Entry
    {
        DlgRect current;
        DlgRect target;
    };
    DlgRect* Target(int id);
    void Apply(int id, Entry& entry, bool raise);

    QWidget* m_dialog;
    std::map<int, Entry> m_entries;
};
