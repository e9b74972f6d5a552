// Dropping files on a window.
#include "app/shell/shared/FileDropTarget.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Sends a drag's enter and drop events with the data; the files the target queued.
std::vector<std::wstring> Drop(QMimeData* data, bool* accepted = nullptr)
{
    QWidget window;
    std::vector<std::wstring> queued;
    new FileDropTarget(&window, [&](const std::wstring& path) { queued.push_back(path); });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent delivers directly, so the window need not be shown and the queue is complete on
    // return.
    QCoreApplication::sendEvent(&window, &enter);
    // The drag offers copy and move; it counts as accepted only when the target also settled on
    // copy.
    if (accepted)
        *accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    // Sent even after a refused enter, so the drop itself has to turn unsuitable data away.
    QCoreApplication::sendEvent(&window, &drop);
    return queued;
}

}  // namespace

TEST(FileDropTarget, QueuesDroppedFilesInOrderAndRefusesOtherData)
{
    QMimeData files;
    // The web address in second place is passed over without ending the list: three local paths
    // remain, in order, with the space in the name kept.
    files.setUrls({QUrl::fromLocalFile("/data/c.gpx"), QUrl("https://example.org/x.gpx"),
                   QUrl::fromLocalFile("/data/a b.nmea"), QUrl::fromLocalFile("/data/b.log")});
    bool accepted = false;
    EXPECT_EQ(Drop(&files, &accepted),
              (std::vector<std::wstring>{L"/data/c.gpx", L"/data/a b.nmea", L"/data/b.log"}));
    EXPECT_TRUE(accepted);

    // Text that reads like a path carries no URL and is refused.
    QMimeData text;
    text.setText("/data/c.gpx");
    EXPECT_TRUE(Drop(&text, &accepted).empty());
    EXPECT_FALSE(accepted);
}
