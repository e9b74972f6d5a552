/*
 * Turns the cursor a tool asks for into a Qt cursor, building a new one at each call.
 */
#include "app/mapview/mouse/MouseCursors.h"

#include <QPixmap>

#include "core/Dir.h"

namespace {

QCursor ImageCursor(const wchar_t* file)
{
    const QPixmap image(QString::fromStdWString(Dir::GetDataFilesDir() + L"Res/" + file));
    // A file that is missing or can't be read gives a null pixmap, not an error, so the edit tool
    // still gets a cursor that shows.
    if (image.isNull())
        return QCursor(Qt::CrossCursor);
    // The images put their hot spot at the pen's tip, the top-left pixel.
    return QCursor(image, 0, 0);
}

}  // namespace

QCursor CursorFor(MouseCursor cursor)
{
    switch (cursor) {
        case MouseCursor::GRAB:
            return QCursor(Qt::ClosedHandCursor);
        case MouseCursor::HAND:
            return QCursor(Qt::OpenHandCursor);
        case MouseCursor::SELECT:
            return QCursor(Qt::CrossCursor);
        case MouseCursor::SIZE_ALL:
            return QCursor(Qt::SizeAllCursor);
        case MouseCursor::EDIT:
            return ImageCursor(L"cursor-edit.png");
        case MouseCursor::EDIT_POINT:
            return ImageCursor(L"cursor-edit-point.png");
        case MouseCursor::EDIT_SEGMENT:
            return ImageCursor(L"cursor-edit-segment.png");
        // Leaves the switch for the last return, which also covers a value outside the enum.
        case MouseCursor::ARROW:
            break;
    }
    return QCursor(Qt::ArrowCursor);
}
